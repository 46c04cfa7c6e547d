// The sys functions of the native targets: every call is forwarded to the
// process's current backend.
#include <cstdio>
#include <cstdlib>

#include "sys/machine.h"
#include "sys/program.h"
#include "sys_native/backend.h"

namespace sys {
namespace native {
namespace {

// The backend while no machine is there: a program that calls into sys then
// is a fault of the process, not of a machine.
class NoMachine final : public Backend {
 public:
  void int86(uint8_t, Regs&) override { none(); }
  void call_interrupt_handler(FarPtr, Regs&) override { none(); }
  void set_interrupt_flag(bool) override { none(); }
  bool interrupt_flag() const override { none(); }
  uint8_t in8(uint16_t) override { none(); }
  void out8(uint16_t, uint8_t) override { none(); }
  uint16_t in16(uint16_t) override { none(); }
  void out16(uint16_t, uint16_t) override { none(); }
  uint8_t read8(uint32_t) override { none(); }
  void write8(uint32_t, uint8_t) override { none(); }
  uint16_t read16(uint32_t) override { none(); }
  void write16(uint32_t, uint16_t) override { none(); }
  void fill8(uint32_t, uint8_t, uint16_t) override { none(); }
  void fill16(uint32_t, uint16_t, uint16_t) override { none(); }
  void copy(FarPtr, FarPtr, uint16_t) override { none(); }
  void read_block(void*, FarPtr, uint16_t) override { none(); }
  void write_block(FarPtr, const void*, uint16_t) override { none(); }
  FarPtr entry_address(void (*)(Regs&)) override { none(); }
  uint8_t* far_data_base() override { none(); }
  FarPtr far_data_address() override { none(); }
  uint16_t psp_segment() override { none(); }
  uint16_t program_paragraphs() override { none(); }

 private:
  // Being [[noreturn]] is what lets the overrides that return a value consist of this call alone,
  // with no return statement. The message goes to stderr before abort() ends the process.
  [[noreturn]] static void none() {
    std::fputs("sys: no machine is running\n", stderr);
    std::abort();
  }
};

NoMachine g_no_machine;
const Target g_none{&g_no_machine};

}  // namespace

// Not null as long as it is changed through set_current_target(), so callers follow
// current->backend without a test.
const Target* current = &g_none;

const Target* current_target() {
  return current == &g_none ? nullptr : current;
}
// Only the pointer is kept: the target must outlive its time as the current one.
void set_current_target(const Target* target) {
  current = target != nullptr ? target : &g_none;
}

// The fast paths' way out, for what they do not reach directly.
uint8_t backend_in8(uint16_t port) {
  return current->backend->in8(port);
}
void backend_out8(uint16_t port, uint8_t value) {
  current->backend->out8(port, value);
}
void backend_out16(uint16_t port, uint16_t value) {
  current->backend->out16(port, value);
}
uint8_t backend_read8(uint32_t linear) {
  return current->backend->read8(linear);
}
// peek16 also comes here when a memory view exists, for a word that touches the device window or
// runs past the last byte of the 1 MiB. It has already split a word at offset FFFFh.
uint16_t backend_read16(uint32_t linear) {
  return current->backend->read16(linear);
}
void backend_write8(uint32_t linear, uint8_t value) {
  current->backend->write8(linear, value);
}
void* backend_far_data_base() {
  return current->backend->far_data_base();
}

}  // namespace native

namespace {
// Looked up afresh on each call, so a change of target takes effect with the next sys call.
native::Backend& backend() {
  return *native::current->backend;
}
}  // namespace

void int86(uint8_t vector, Regs& regs) {
  backend().int86(vector, regs);
}
void call_interrupt_handler(FarPtr handler, Regs& regs) {
  backend().call_interrupt_handler(handler, regs);
}
void enable_interrupts() {
  backend().set_interrupt_flag(true);
}
void disable_interrupts() {
  backend().set_interrupt_flag(false);
}
bool interrupts_enabled() {
  return backend().interrupt_flag();
}

#if !defined(SYS_FAST_PATHS)
// With SYS_FAST_PATHS the header defines these functions inline, and a second definition here
// would clash. in16 and poke16 have no inline form, so they stay outside the condition.
uint8_t in8(uint16_t port) {
  return backend().in8(port);
}
void out8(uint16_t port, uint8_t value) {
  backend().out8(port, value);
}
void out16(uint16_t port, uint16_t value) {
  backend().out16(port, value);
}
uint8_t peek8(FarPtr at) {
  return backend().read8(at.linear());
}
// A word at offset FFFFh takes its high byte from offset 0 of the segment.
uint16_t peek16(FarPtr at) {
  // For 1234:FFFF the low byte is at linear 2233Fh and the high byte at 12340h, not at 22340h.
  if (at.off == 0xFFFF) return uint16_t(peek8(at) | (peek8(at.plus(1)) << 8));
  return backend().read16(at.linear());
}
void poke8(FarPtr at, uint8_t value) {
  backend().write8(at.linear(), value);
}
void* far_data_base() {
  return backend().far_data_base();
}
#endif

uint16_t in16(uint16_t port) {
  return backend().in16(port);
}

void poke16(FarPtr at, uint16_t value) {
  // ABCDh written at offset FFFFh puts CDh there and ABh at offset 0 of the same segment.
  if (at.off == 0xFFFF) {
    poke8(at, uint8_t(value));
    poke8(at.plus(1), uint8_t(value >> 8));
    return;
  }
  backend().write16(at.linear(), value);
}

void fill8(FarPtr at, uint8_t value, uint16_t count) {
  // Bytes left up to the end of the segment, in 32 bits because offset 0 gives 10000h. From FFF0h,
  // a count of 20h has room for 10h and puts the other 10h at offset 0.
  const uint32_t room = 0x10000u - at.off;
  if (count <= room) {
    backend().fill8(at.linear(), value, count);
  } else {  // the offset wraps inside the segment
    backend().fill8(at.linear(), value, uint16_t(room));
    backend().fill8(FarPtr{0, at.seg}.linear(), value, uint16_t(count - room));
  }
}
void fill16(FarPtr at, uint16_t value, uint16_t count) {
  // The count is in words, and the sum is taken in 32 bits so it cannot overflow. One word at
  // FFFEh just fits; two at FFFDh reach 10001h and go word by word, where poke16 splits the one at
  // FFFFh.
  if (uint32_t{at.off} + 2u * count <= 0x10000u) {
    backend().fill16(at.linear(), value, count);
    return;
  }
  for (uint16_t i = 0; i < count; ++i) poke16(at.plus(uint16_t(2 * i)), value);
}
void copy_far(FarPtr to, FarPtr from, uint16_t count) {
  // Both far pointers are passed whole, not as linear addresses as in the fills, so wrapping at a
  // segment's end is left to the backend.
  backend().copy(to, from, count);
}
void read_far(void* to, FarPtr from, uint16_t count) {
  backend().read_block(to, from, count);
}
void write_far(FarPtr to, const void* from, uint16_t count) {
  backend().write_block(to, from, count);
}

FarPtr entry_address(InterruptHandler handler) {
  return backend().entry_address(handler);
}
FarPtr far_procedure_address(InterruptHandler handler) {
  return backend().far_procedure_address(handler);
}
FarPtr far_data_address() {
  return backend().far_data_address();
}
FarPtr far_address_of(const void* object) {
  const FarPtr base = backend().far_data_address();
  // The object must lie in the block that starts at far_data_base(). Its distance in bytes is
  // added to the offset alone: 24h bytes in, with a base offset of 10h, gives 34h in the same
  // segment.
  const auto delta = static_cast<const uint8_t*>(object) - backend().far_data_base();
  return FarPtr{uint16_t(base.off + delta), base.seg};
}
uint16_t psp_segment() {
  return backend().psp_segment();
}
uint16_t program_paragraphs() {
  return backend().program_paragraphs();
}

}  // namespace sys
