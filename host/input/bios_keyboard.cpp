#include "host/input/bios_keyboard.h"

#include "api/bios_data_area.h"
#include "api/bios_keyboard.h"
#include "api/interrupts.h"
#include "sys/machine.h"

namespace host {

bool bios_key_available() {
  sys::Regs regs;
  regs.ah() = api::kKeyboardStatus;
  sys::int86(api::kKeyboardInterrupt, regs);
  return !regs.zero();
}

BiosKey bios_take_key() {
  sys::Regs regs;
  regs.ah() = api::kKeyboardRead;
  sys::int86(api::kKeyboardInterrupt, regs);
  return BiosKey{regs.al(), regs.ah()};
}

void set_caps_lock_bit(bool on) {
  // The keyboard interrupt rewrites the shift bits of the same byte; a key
  // handled between the read and the write would be undone.
  const bool interrupts_were_on = sys::interrupts_enabled();
  sys::disable_interrupts();
  const uint8_t flags = sys::peek8(api::kKeyboardFlags);
  sys::poke8(api::kKeyboardFlags,
             on ? uint8_t(flags | api::kCapsLockOn) : uint8_t(flags & ~api::kCapsLockOn));
  if (interrupts_were_on) sys::enable_interrupts();
}

}  // namespace host
