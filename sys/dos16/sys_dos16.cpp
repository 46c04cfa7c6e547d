// The sys functions on a real PC under MS-DOS, for a program built as a
// small-model MZ executable (sys/dos16/program.ld): code in its own segment,
// the data segment holding the constants, the far data and the stack.
//
// Far memory goes through FS, which the compiler never uses, and through ES
// only around string instructions. On a 386 in real mode a word access at
// offset FFFFh faults instead of wrapping, so such words are two bytes.
#include <cstddef>
#include <cstdint>

#include "sys/machine.h"
#include "sys/program.h"

const sys::ProgramInfo& sys_main_program();

extern "C" {
// start.S
void sys_dos16_call_far(uint32_t target, sys::Regs* regs);
extern const uint16_t sys_dos16_stub_offsets[];
extern const uint16_t sys_dos16_far_offsets[];
// program.ld
extern uint8_t __bss_start[];
extern uint8_t __bss_end[];
extern uint8_t __text_paras[];

// Where an entry from code that left the program's stack moves to: below
// every live frame of the program. Read and written by start.S.
uint32_t sys_dos16_reentry_sp __attribute__((section(".bss.sys")));
}

namespace sys {
namespace {

constexpr int kStubCount = 32;  // as many as start.S has
constexpr uint16_t kStackBytes = 12 * 1024;

struct Dos16State {
  uint16_t psp;
  uint16_t data_segment;
  uint8_t* far_data;
  uint16_t far_data_size;
  uint16_t stack_top;
  InterruptHandler handlers[kStubCount];
};
Dos16State g __attribute__((section(".bss.sys")));

uint16_t code_segment() {
  uint16_t cs;
  asm volatile("movw %%cs, %0" : "=r"(cs));
  return cs;
}

uint16_t near_offset(const void* p) {
  return uint16_t(reinterpret_cast<uintptr_t>(p));
}

}  // namespace
}  // namespace sys

using sys::g;

// The frame start.S saves on the interrupted stack, lowest address first.
struct EntryFrame {
  uint16_t gs, fs, es, ds;
  uint32_t edi, esi, ebp, esp, ebx, edx, ecx, eax;
  uint16_t stub, ip, cs, flags;
};
static_assert(sizeof(EntryFrame) == 48);

extern "C" uint32_t sys_dos16_layout(uint32_t psp) {
  for (uint8_t* p = __bss_start; p < __bss_end; ++p) *p = 0;
  g.psp = uint16_t(psp);
  uint16_t ds;
  asm volatile("movw %%ds, %0" : "=r"(ds));
  g.data_segment = ds;
  const sys::ProgramInfo& program = sys_main_program();
  // The far data starts at a paragraph boundary after everything else.
  const uint32_t far_data = (uint32_t(reinterpret_cast<uintptr_t>(__bss_end)) + 15u) & ~15u;
  const uint32_t stack_top = (far_data + program.far_data_size + sys::kStackBytes + 15u) & ~15u;
  if (stack_top > 0xFFF0u) {
    static const char kTooLarge[] = "The program's data does not fit its segment.\r\n$";
    sys::Regs r;
    r.ax = 0x0900;
    r.dx = sys::near_offset(kTooLarge);
    r.ds = ds;
    sys::int86(0x21, r);
    r.ax = 0x4CFF;
    sys::int86(0x21, r);
  }
  g.far_data = reinterpret_cast<uint8_t*>(uintptr_t(far_data));
  g.far_data_size = program.far_data_size;
  g.stack_top = uint16_t(stack_top);
  sys_dos16_reentry_sp = stack_top;
  return stack_top;
}

extern "C" [[noreturn]] void sys_dos16_run() {
  const sys::ProgramInfo& program = sys_main_program();
  program.construct_far_data(g.far_data);
  const int code = program.main();
  sys::Regs r;
  r.ax = uint16_t(0x4C00 | (code & 0xFF));
  sys::int86(0x21, r);
  for (;;) {
  }
}

extern "C" void sys_dos16_dispatch(uint32_t ss, uint32_t sp) {
  const sys::FarPtr at{uint16_t(sp), uint16_t(ss)};
  EntryFrame f;
  sys::read_far(&f, at, sizeof f);
  sys::Regs r;
  r.bp = uint16_t(f.ebp);
  r.di = uint16_t(f.edi);
  r.si = uint16_t(f.esi);
  r.ds = f.ds;
  r.es = f.es;
  r.dx = uint16_t(f.edx);
  r.cx = uint16_t(f.ecx);
  r.bx = uint16_t(f.ebx);
  r.ax = uint16_t(f.eax);
  r.ip = f.ip;
  r.cs = f.cs;
  r.flags = f.flags;
  if (f.stub < sys::kStubCount && g.handlers[f.stub] != nullptr) g.handlers[f.stub](r);
  f.ebp = (f.ebp & 0xFFFF0000u) | r.bp;
  f.edi = (f.edi & 0xFFFF0000u) | r.di;
  f.esi = (f.esi & 0xFFFF0000u) | r.si;
  f.edx = (f.edx & 0xFFFF0000u) | r.dx;
  f.ecx = (f.ecx & 0xFFFF0000u) | r.cx;
  f.ebx = (f.ebx & 0xFFFF0000u) | r.bx;
  f.eax = (f.eax & 0xFFFF0000u) | r.ax;
  f.ds = r.ds;
  f.es = r.es;
  f.ip = r.ip;
  f.cs = r.cs;
  f.flags = r.flags;
  sys::write_far(at, &f, sizeof f);
}

namespace sys {

void int86(uint8_t vector, Regs& regs) {
  call_interrupt_handler(vector_of(vector), regs);
}

void call_interrupt_handler(FarPtr handler, Regs& regs) {
  sys_dos16_call_far((uint32_t{handler.seg} << 16) | handler.off, &regs);
}

void enable_interrupts() {
  asm volatile("sti" ::: "memory");
}
void disable_interrupts() {
  asm volatile("cli" ::: "memory");
}
bool interrupts_enabled() {
  uint16_t flags;
  asm volatile("pushfw\n\tpopw %0" : "=r"(flags));
  return (flags & kInterruptFlag) != 0;
}

uint8_t in8(uint16_t port) {
  uint8_t v;
  asm volatile("inb %1, %0" : "=a"(v) : "d"(port));
  return v;
}
uint16_t in16(uint16_t port) {
  uint16_t v;
  asm volatile("inw %1, %0" : "=a"(v) : "d"(port));
  return v;
}
void out8(uint16_t port, uint8_t value) {
  asm volatile("outb %0, %1" : : "a"(value), "d"(port));
}
void out16(uint16_t port, uint16_t value) {
  asm volatile("outw %0, %1" : : "a"(value), "d"(port));
}

uint8_t peek8(FarPtr at) {
  uint8_t v;
  asm volatile("movw %1, %%fs\n\tmovb %%fs:(%2), %0"
               : "=q"(v)
               : "r"(at.seg), "r"(uint32_t{at.off})
               : "memory");
  return v;
}
uint16_t peek16(FarPtr at) {
  if (at.off == 0xFFFF) return uint16_t(peek8(at) | (peek8(at.plus(1)) << 8));
  uint16_t v;
  asm volatile("movw %1, %%fs\n\tmovw %%fs:(%2), %0"
               : "=r"(v)
               : "r"(at.seg), "r"(uint32_t{at.off})
               : "memory");
  return v;
}
void poke8(FarPtr at, uint8_t value) {
  asm volatile("movw %0, %%fs\n\tmovb %2, %%fs:(%1)"
               :
               : "r"(at.seg), "r"(uint32_t{at.off}), "q"(value)
               : "memory");
}
void poke16(FarPtr at, uint16_t value) {
  if (at.off == 0xFFFF) {
    poke8(at, uint8_t(value));
    poke8(at.plus(1), uint8_t(value >> 8));
    return;
  }
  asm volatile("movw %0, %%fs\n\tmovw %2, %%fs:(%1)"
               :
               : "r"(at.seg), "r"(uint32_t{at.off}), "r"(value)
               : "memory");
}

namespace {

// REP STOSB / STOSW at ES:DI within one segment, no wrap.
void store_string(FarPtr at, uint16_t value, uint32_t count, bool words) {
  uint32_t di = at.off;
  if (words) {
    asm volatile("pushw %%es\n\tmovw %3, %%es\n\taddr32 rep stosw\n\tpopw %%es"
                 : "+D"(di), "+c"(count)
                 : "a"(value), "r"(at.seg)
                 : "memory");
  } else {
    asm volatile("pushw %%es\n\tmovw %3, %%es\n\taddr32 rep stosb\n\tpopw %%es"
                 : "+D"(di), "+c"(count)
                 : "a"(value), "r"(at.seg)
                 : "memory");
  }
}

// REP MOVSB from FS:SI to ES:DI within one segment each, no wrap.
void move_string(FarPtr to, FarPtr from, uint32_t count) {
  uint32_t di = to.off;
  uint32_t si = from.off;
  asm volatile(
      "pushw %%es\n\tmovw %3, %%es\n\tmovw %4, %%fs\n\taddr32 rep movsb %%fs:(%%esi), "
      "%%es:(%%edi)\n\tpopw %%es"
      : "+D"(di), "+S"(si), "+c"(count)
      : "r"(to.seg), "r"(from.seg)
      : "memory");
}

bool fits(FarPtr at, uint32_t bytes) {
  return uint32_t{at.off} + bytes <= 0x10000u;
}

}  // namespace

void fill8(FarPtr at, uint8_t value, uint16_t count) {
  const uint32_t room = 0x10000u - at.off;
  if (count <= room) {
    store_string(at, value, count, false);
  } else {  // the offset wraps inside the segment
    store_string(at, value, room, false);
    store_string(FarPtr{0, at.seg}, value, count - room, false);
  }
}

void fill16(FarPtr at, uint16_t value, uint16_t count) {
  if (fits(at, 2u * count)) {
    store_string(at, value, count, true);
    return;
  }
  for (uint16_t i = 0; i < count; ++i) poke16(at.plus(uint16_t(2 * i)), value);
}

void copy_far(FarPtr to, FarPtr from, uint16_t count) {
  if (fits(to, count) && fits(from, count)) {
    move_string(to, from, count);
    return;
  }
  for (uint16_t i = 0; i < count; ++i) poke8(to.plus(i), peek8(from.plus(i)));
}

void read_far(void* to, FarPtr from, uint16_t count) {
  copy_far(FarPtr{near_offset(to), g.data_segment}, from, count);
}

void write_far(FarPtr to, const void* from, uint16_t count) {
  copy_far(to, FarPtr{near_offset(from), g.data_segment}, count);
}

namespace {

// The stub that runs `handler`, given one on first use; -1 when every stub
// has a handler already.
int stub_of(InterruptHandler handler) {
  int free_slot = -1;
  for (int i = 0; i < kStubCount; ++i) {
    if (g.handlers[i] == handler) return i;
    if (g.handlers[i] == nullptr && free_slot < 0) free_slot = i;
  }
  if (free_slot >= 0) g.handlers[free_slot] = handler;
  return free_slot;
}

}  // namespace

FarPtr entry_address(InterruptHandler handler) {
  const int stub = stub_of(handler);
  if (stub < 0) return FarPtr{};
  return FarPtr{sys_dos16_stub_offsets[stub], code_segment()};
}

FarPtr far_procedure_address(InterruptHandler handler) {
  const int stub = stub_of(handler);
  if (stub < 0) return FarPtr{};
  return FarPtr{sys_dos16_far_offsets[stub], code_segment()};
}

void* far_data_base() {
  return g.far_data;
}

FarPtr far_data_address() {
  return FarPtr{0, uint16_t(g.data_segment + near_offset(g.far_data) / 16)};
}

FarPtr far_address_of(const void* object) {
  const FarPtr base = far_data_address();
  return FarPtr{uint16_t(near_offset(object) - near_offset(g.far_data)), base.seg};
}

uint16_t program_paragraphs() {
  // From the PSP: the PSP itself, the code, and the data segment up to the
  // top of the stack.
  return uint16_t(g.data_segment - g.psp + g.stack_top / 16);
}

uint16_t psp_segment() {
  return g.psp;
}

}  // namespace sys
