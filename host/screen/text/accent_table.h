// The French accented small letters of the MO5 font, glyph codes 0x11..0x1F,
// and the accent sequence (0x16, accent letter, base letter) of each.
#pragma once

#include <cstdint>

namespace host {

constexpr uint8_t kFirstAccented = 0x11;
constexpr uint8_t kLastAccented = 0x1F;

// Whether the byte is one of the accent letters 'A' grave, 'B' acute,
// 'C' circumflex, 'H' diaeresis, 'K' cedilla.
bool is_accent_letter(uint8_t byte);

// The glyph code of the base letter with the accent, or 0 when the font has
// no such letter.
uint8_t accented_glyph(uint8_t accent, uint8_t base);

// For a code 0x11..0x1F: the accent letter and the base letter it is made of.
struct AccentPair {
  uint8_t accent;
  uint8_t base;
};
AccentPair accent_pair_of(uint8_t code);

}  // namespace host
