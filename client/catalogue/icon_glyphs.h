// The shapes of the entries' icons: four 8 x 8 glyphs an entry, for the
// extended character codes 128 + 4i (top left), 129 + 4i (top right),
// 130 + 4i (bottom left) and 131 + 4i (bottom right) of entry i, and four
// more that stay in the host's table for the program after the catalogue.
#pragma once

#include <cstdint>

namespace client {

constexpr int16_t kIconGlyphCount = 60;
// Rows top to bottom.
extern const uint8_t kIconGlyphs[kIconGlyphCount][8];

}  // namespace client
