// The state of character output between two bytes: which handler takes the
// next byte, what an unfinished sequence has received so far, and the codes
// that recognition still owes for an accented letter.
#pragma once

#include <cstdint>

namespace host {

enum OutputMode : uint16_t {
  kNormalOutput = 0,
  kAccentOutput = 1,    // after 0x16
  kPositionOutput = 2,  // after 0x1F
  kEscapeOutput = 3,    // after 0x1B
};

struct OutputState {
  uint16_t state = kNormalOutput;
  uint16_t pending_accent = 0;        // 'A', 'B', 'C', 'H' or 'K', or 0
  uint8_t position_first = 0;         // first byte of a position sequence, or 0
  uint16_t recolour_text_window = 0;  // 1 after 0x1B 0x20
  // Service 23 hands an accented letter out as 0x16, accent letter, base
  // letter: the two letters wait here, `readback_count` of them still owed.
  uint16_t readback_count = 0;
  uint8_t readback_accent = 0;
  uint8_t readback_base = 0;
};

}  // namespace host
