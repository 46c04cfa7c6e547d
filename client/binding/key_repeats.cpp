// The keyboard's typematic repeats kept from the program: a hook of INT 9
// that looks at each byte the keyboard sends before the BIOS does. A make
// code that follows the same make code with no break code between is a
// repeat of the key still held, and ends there, the BIOS never seeing it.
#include "api/dos_vectors.h"
#include "api/keyboard_ports.h"
#include "client/binding/binding_state.h"
#include "client/binding/host_binding.h"
#include "sys/machine.h"
#include "sys/program.h"

namespace client {

namespace {

bool is_shift_key(uint8_t make) {
  return make == api::kCtrlMake || make == api::kLeftShiftMake || make == api::kRightShiftMake ||
         make == api::kAltMake;
}

// What a byte from the keyboard says of the key held. The shift keys are
// left out: pressing one while a key is held is no new press of that key.
void follow(BindingState& b, uint8_t code) {
  const uint8_t make = uint8_t(code & ~api::kBreakBit);
  if (make == 0 || is_shift_key(make)) return;
  if ((code & api::kBreakBit) == 0) {
    b.held_key = make;
  } else if (make == b.held_key) {
    b.held_key = 0;
  }
}

SYS_INTERRUPT_HANDLER(keyboard_hook) {
  BindingState& b = binding();
  const uint8_t code = sys::in8(api::kKeyboardDataPort);
  if (code != 0 && code == b.held_key) {
    sys::out8(api::kPicCommandPort, api::kEndOfInterrupt);
    return;
  }
  sys::call_interrupt_handler(b.keyboard_vector, frame);
  follow(b, code);
  // A key pressed and released at once shows its break code by the time
  // the BIOS is done with it; on a PC this reads the same byte again.
  follow(b, sys::in8(api::kKeyboardDataPort));
}

}  // namespace

void key_repeats_off() {
  BindingState& b = binding();
  if (b.repeats_off != 0) return;
  b.held_key = 0;
  b.keyboard_vector = api::dos_get_vector(api::kKeyboardHardwareInterrupt);
  b.repeats_off = 0xFF;
  api::dos_set_vector(api::kKeyboardHardwareInterrupt, sys::entry_address(&keyboard_hook));
}

void key_repeats_on() {
  BindingState& b = binding();
  if (b.repeats_off == 0) return;
  api::dos_set_vector(api::kKeyboardHardwareInterrupt, b.keyboard_vector);
  b.repeats_off = 0;
}

}  // namespace client
