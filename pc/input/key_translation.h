// What the BIOS keyboard interrupt makes of one key press: the decisions of
// the IBM PC/XT BIOS, in its order (Alt first, then Ctrl, then the keypad and
// Num Lock, then Shift), with Caps Lock applied to the letters at the end.
#pragma once

#include <cstdint>

namespace pc {

// The BIOS's keyboard state in the data area that a key press reads and
// changes: the flag byte (0040:0017) and the number being typed on the keypad
// with Alt held (0040:0019).
struct KeyState {
  uint8_t flags = 0;
  uint8_t alt_input = 0;
};

struct KeyAction {
  enum Kind : uint8_t {
    kNothing,      // a shift or toggle key, or a combination the BIOS ignores
    kStore,        // `code` goes into the keyboard buffer
    kPrintScreen,  // INT 5
    kBreak,        // Ctrl+Break: INT 1Bh
    kPause,        // Ctrl+Num Lock
    kReboot,       // Ctrl+Alt+Del
    kUnknown,      // not a key of the 83-key keyboard or of the enhanced one's cursor block
  };
  Kind kind = kNothing;
  uint16_t code = 0;  // scan code in the high byte, character code in the low byte
};

// The make code `key` (E0xxh for the enhanced keyboard's extra keys, see
// key_codes.h) pressed in `state`. Toggle keys and keypad digits typed with
// Alt change `state`; the shift bits 0-3 are only read.
KeyAction translate_key(uint16_t key, KeyState& state);

// The character code `c` as a letter key gives it with the flag byte `flags`:
// a capital when exactly one of Caps Lock and Shift is on. Any other code is
// left as it is.
uint8_t letter_case(uint8_t c, uint8_t flags);

}  // namespace pc
