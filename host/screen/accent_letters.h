// The accent sequence of the MO5: 0x16, an accent letter, the base letter.
// The keyboard delivers accented letters this way, character output prints
// them, and the client stores its texts so.
#pragma once

#include <cstdint>

namespace host {

constexpr uint8_t kAccentIntroducer = 0x16;
constexpr uint8_t kGrave = 'A';
constexpr uint8_t kAcute = 'B';
constexpr uint8_t kCircumflex = 'C';
constexpr uint8_t kDiaeresis = 'H';
constexpr uint8_t kCedilla = 'K';

}  // namespace host
