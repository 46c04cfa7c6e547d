#include "host/input/bios_keyboard.h"

#include "sys/machine.h"

namespace host {

namespace {

constexpr uint8_t kKeyboardService = 0x16;
constexpr uint8_t kReadKey = 0x00;
constexpr uint8_t kKeyStatus = 0x01;  // answers with ZF clear when a key is waiting

constexpr sys::FarPtr kKeyboardFlags = sys::far_ptr(0x0040, 0x0017);
constexpr uint8_t kCapsLockBit = 0x40;

}  // namespace

bool bios_key_available() {
  sys::Regs regs;
  regs.ah() = kKeyStatus;
  sys::int86(kKeyboardService, regs);
  return !regs.zero();
}

BiosKey bios_take_key() {
  sys::Regs regs;
  regs.ah() = kReadKey;
  sys::int86(kKeyboardService, regs);
  return BiosKey{regs.al(), regs.ah()};
}

void set_caps_lock_bit(bool on) {
  // The keyboard interrupt rewrites the shift bits of the same byte; a key
  // handled between the read and the write would be undone.
  const bool interrupts_were_on = sys::interrupts_enabled();
  sys::disable_interrupts();
  const uint8_t flags = sys::peek8(kKeyboardFlags);
  sys::poke8(kKeyboardFlags, on ? uint8_t(flags | kCapsLockBit) : uint8_t(flags & ~kCapsLockBit));
  if (interrupts_were_on) sys::enable_interrupts();
}

}  // namespace host
