#include "pc/bios/keyboard_bios.h"

#include <cstdio>

#include "pc/core/bios_data_area.h"
#include "pc/machine.h"

namespace pc {

namespace {
// The enhanced keyboard's extended shift byte of function 12h: this keyboard
// does not tell left from right Ctrl and Alt, so it reports them as left.
constexpr uint8_t kLeftCtrlDown = 0x01;
constexpr uint8_t kLeftAltDown = 0x02;
constexpr uint8_t kKeyboardInterrupt = 0x16;
}  // namespace

KeyboardBios::KeyboardBios(Machine& machine) : machine_(machine), buffer_(machine.memory()) {}

void KeyboardBios::install() {
  machine_.set_vector(
      kKeyboardInterrupt,
      machine_.add_routine("BIOS keyboard service", [this](sys::Regs& f) { service(f); }));
}

uint16_t KeyboardBios::wait_for_key() {
  while (buffer_.empty()) machine_.idle();
  return buffer_.take();
}

void KeyboardBios::service(sys::Regs& frame) {
  // The BIOS enables interrupts on entry, so keys keep arriving while a
  // program waits or polls.
  machine_.set_interrupt_flag(true);
  const uint8_t flags = machine_.memory().bytes()[bda::at(bda::kKeyboardFlags)];
  switch (frame.ah()) {
    case 0x00:
    case 0x10:
      if (read_observer_) read_observer_();
      frame.ax = wait_for_key();
      break;
    case 0x01:
    case 0x11:
      if (buffer_.empty()) machine_.empty_poll();
      frame.set_zero(buffer_.empty());
      if (!buffer_.empty()) frame.ax = buffer_.peek();
      break;
    case 0x02:
      frame.al() = flags;
      break;
    case 0x12:
      frame.al() = flags;
      frame.ah() = uint8_t(((flags & bda::kCtrlDown) ? kLeftCtrlDown : 0) |
                           ((flags & bda::kAltDown) ? kLeftAltDown : 0));
      break;
    default: {
      char text[64];
      std::snprintf(text, sizeof text, "INT 16h function %02Xh is not provided", frame.ah());
      machine_.log().write_once(text, text);
      break;
    }
  }
}

}  // namespace pc
