// SYSTEST: the real-mode sys layer checked on a real PC: far memory at the end
// of a segment, the string operations, interrupts to DOS and to the
// program's own entry points (results in registers and in the carry flag,
// entries that nest, a far procedure reached with CALL FAR), and timer interrupts that arrive while
// the program's 32-bit code computes. Writes one line per failed check on standard output and ends
// with the number of failures.
#include <cstdint>

#include "dos_calls.h"

namespace {

constexpr uint16_t kScratchSegment = 0x9000;  // conventional memory DOS leaves alone here

struct Data {
  char text[48] = {};
  uint8_t bytes[16] = {};
  uint16_t ticks = 0;
  sys::FarPtr old_tick;
  uint16_t depth = 0;
  uint16_t deepest = 0;
  sys::FarPtr nest;
  int failures = 0;
};

Data& data() {
  return sys::far_data<Data>();
}

void check(bool ok, const char* what) {
  if (ok) return;
  Data& d = data();
  ++d.failures;
  int n = 0;
  for (const char* p = "fail: "; *p != 0; ++p) d.text[n++] = *p;
  for (const char* p = what; *p != 0 && n < 44; ++p) d.text[n++] = *p;
  d.text[n++] = '\r';
  d.text[n++] = '\n';
  dos_tools::write(1, sys::far_address_of(d.text), uint16_t(n));
}

SYS_INTERRUPT_HANDLER(adder) {
  frame.ax = uint16_t(frame.bx + frame.cx);
  frame.set_carry(frame.si == 1);
  frame.dx = frame.ds;
}

// Calls itself through INT 63h until BX reaches 0, so that entries nest.
SYS_INTERRUPT_HANDLER(nested) {
  Data& d = data();
  ++d.depth;
  if (d.depth > d.deepest) d.deepest = d.depth;
  if (frame.bx > 0) {
    sys::Regs r;
    r.bx = uint16_t(frame.bx - 1);
    sys::int86(0x63, r);
    frame.ax = uint16_t(r.ax + 1);
  } else {
    frame.ax = 0;
  }
  --d.depth;
}

SYS_INTERRUPT_HANDLER(tripler) {
  frame.ax = uint16_t(3 * frame.bx);
}

SYS_INTERRUPT_HANDLER(tick) {
  Data& d = data();
  ++d.ticks;
  sys::call_interrupt_handler(d.old_tick, frame);
}

void set_vector(uint8_t n, sys::FarPtr to) {
  sys::Regs r;
  r.ds = to.seg;
  r.dx = to.off;
  dos_tools::dos(uint16_t(0x2500 | n), r);
}

void far_memory() {
  const sys::FarPtr end{0xFFFF, kScratchSegment};
  sys::poke16(end, 0xA55A);
  check(sys::peek8(end) == 0x5A && sys::peek8(sys::FarPtr{0, kScratchSegment}) == 0xA5,
        "a word at FFFFh wraps to offset 0");
  check(sys::peek16(end) == 0xA55A, "a word read at FFFFh wraps");
  sys::fill8(sys::FarPtr{0xFFFE, kScratchSegment}, 0xEE, 4);
  check(sys::peek8(sys::FarPtr{1, kScratchSegment}) == 0xEE &&
            sys::peek8(sys::FarPtr{2, kScratchSegment}) != 0xEE,
        "fill8 wraps inside the segment");
  const sys::FarPtr base{0x100, kScratchSegment};
  const uint8_t text[4] = {'a', 'b', 'c', 'd'};
  sys::write_far(base, text, 4);
  sys::copy_far(base.plus(1), base, 3);
  uint8_t out[4] = {};
  sys::read_far(out, base, 4);
  check(out[0] == 'a' && out[1] == 'a' && out[2] == 'a' && out[3] == 'a',
        "copy_far upward repeats the first byte");
  sys::fill16(base, 0x0720, 2);
  check(sys::peek16(base) == 0x0720 && sys::peek16(base.plus(2)) == 0x0720, "fill16");
}

void entries() {
  Data& d = data();
  set_vector(0x62, sys::entry_address(&adder));
  check(sys::entry_address(&adder) == sys::entry_address(&adder), "entry addresses are stable");
  sys::Regs r;
  r.bx = 40;
  r.cx = 2;
  r.si = 1;
  r.ds = 0x1234;
  sys::int86(0x62, r);
  check(r.ax == 42 && r.carry() && r.dx == 0x1234, "an entry's results come back");
  r.si = 0;
  sys::int86(0x62, r);
  check(!r.carry(), "the carry flag clears");
  set_vector(0x63, sys::entry_address(&nested));
  r = sys::Regs{};
  r.bx = 20;
  sys::int86(0x63, r);
  check(r.ax == 20 && d.deepest == 21 && d.depth == 0, "entries nest");
}

// CALL FAR to `procedure` with BX = `bx`, as a mouse driver calls its event
// handler; AX as it comes back, and in *sp_change how far the stack pointer
// moved across the call.
uint16_t far_call(sys::FarPtr procedure, uint16_t bx, uint32_t* sp_change) {
  const uint32_t target = uint32_t{procedure.seg} << 16 | procedure.off;
  uint16_t ax;
  uint32_t change;
  asm volatile("movl %%esp, %%edx\n\tlcallw *%[target]\n\tsubl %%esp, %%edx"
               : "=a"(ax), "=d"(change)
               : [target] "m"(target), "b"(uint32_t{bx})
               : "memory", "cc");
  *sp_change = change;
  return ax;
}

void far_procedure() {
  const sys::FarPtr at = sys::far_procedure_address(&tripler);
  check(at == sys::far_procedure_address(&tripler), "far procedure addresses are stable");
  uint32_t sp_change = 1;
  const uint16_t ax = far_call(at, 14, &sp_change);
  check(ax == 42, "a far procedure's results come back");
  check(sp_change == 0, "a far procedure returns with RETF");
}

void timer() {
  Data& d = data();
  sys::Regs r = dos_tools::dos(0x351C);
  d.old_tick = sys::FarPtr{r.bx, r.es};
  set_vector(0x1C, sys::entry_address(&tick));
  sys::enable_interrupts();
  // 32-bit work while ticks arrive: each step's result is checked. The
  // BIOS's own tick count (0040:006C) bounds the wait.
  const sys::FarPtr bios_ticks{0x6C, 0x40};
  const uint16_t start = sys::peek16(bios_ticks);
  uint32_t x = 0x12345678u;
  bool steady = true;
  for (uint32_t i = 0; d.ticks < 5 && uint16_t(sys::peek16(bios_ticks) - start) < 40; ++i) {
    const uint32_t y = x * 2654435761u + i;
    if (uint32_t(y - i) != x * 2654435761u) steady = false;
    x = y ^ (y >> 13);
  }
  set_vector(0x1C, d.old_tick);
  check(d.ticks >= 5, "timer ticks reach an entry");
  check(steady, "32-bit registers survive the interrupts");
}

int systest_main() {
  check(sys::program_paragraphs() > 16, "the program's size");
  check(sys::peek8(sys::FarPtr{0, sys::psp_segment()}) == 0xCD, "the PSP starts with INT 20h");
  far_memory();
  entries();
  far_procedure();
  timer();
  return data().failures;
}

}  // namespace

SYS_DEFINE_PROGRAM(kSysTest, "systest", &systest_main, Data);
SYS_MAIN_PROGRAM(kSysTest)
