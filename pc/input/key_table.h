// The IBM PC/XT BIOS's translation tables for the 83-key US keyboard: what
// each make code puts into the keyboard buffer in each shift state, as the
// scan code (high byte) and the character code (low byte).
#pragma once

#include <cstdint>

namespace pc {

// The key gives nothing in that state (a shift key, a toggle, or a
// combination the BIOS ignores).
constexpr uint16_t kNoCode = 0xFFFF;

struct KeyCodes {
  uint16_t normal;
  // With Shift; on the keypad (47h-53h), the digit side, which Num Lock also
  // selects.
  uint16_t shift;
  uint16_t ctrl;
  uint16_t alt;
};

// The codes of make code 01h-53h; null for any other code.
const KeyCodes* key_codes(uint8_t make_code);

}  // namespace pc
