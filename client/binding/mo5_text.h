// The bytes of the MO5 text stream that the binding sends.
#pragma once

#include <cstdint>

namespace client {

enum Mo5Control : uint8_t {
  kClearTextWindow = 0x0C,
  kCarriageReturn = 0x0D,
  kLineFeed = 0x0A,
  kCursorOn = 0x11,
  kCursorOff = 0x14,
  kAccent = 0x16,
  kEscape = 0x1B,
  kPosition = 0x1F,
};

// What follows kEscape.
enum Mo5Escape : uint8_t {
  kTextWindowPrefix = 0x20,  // the next escape byte acts on the text window (border)
  kForeground = 0x40,        // + colour
  kBackground = 0x50,        // + colour
  kBorder = 0x60,            // + colour, after kTextWindowPrefix
  kCharSize = 0x70,          // + size code
  kInverse = 0x7B,
};

// What follows kPosition for a cursor move: row and column each added to
// this, the column counted from 1.
constexpr uint8_t kPositionBase = 0x40;

}  // namespace client
