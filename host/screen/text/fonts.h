// The MO5 font in the host's far data: the base font (codes 0..127) and,
// directly after it, the built-in extended glyph table (codes 128..255), so
// that the glyph of any code is at font start + code x 8. A glyph is 8 bytes,
// bottom pixel line first, bit 7 the leftmost pixel. The client may write
// into both tables.
#pragma once

#include <cstdint>

#include "host/base/screen_geometry.h"

namespace host {

constexpr uint16_t kGlyphBytes = kCellLines;  // a byte for each pixel line of the cell
constexpr uint16_t kFontBytes = 256 * kGlyphBytes;
constexpr uint16_t kExtendedTableOffset = 128 * kGlyphBytes;

struct Fonts {
  uint8_t glyphs[kFontBytes] = {};
};

// The font as the host starts with it (initial_font.cpp).
extern const uint8_t kInitialFont[kFontBytes];

// Puts the initial font into the host's tables, where the client can change
// it (fonts.cpp).
void copy_initial_font(Fonts& fonts);

}  // namespace host
