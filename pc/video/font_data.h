// The code page 437 character generator fonts of the text modes, made at
// build time from Debian's console fonts (tools/build/psf2cpp). Each table holds
// 256 glyphs of `height` bytes, one byte a line from the top, bit 7 the
// leftmost dot. They are under the GNU GPL version 2, as Debian's package
// says: FONTS-LICENSE beside this file.
#pragma once

#include <array>
#include <cstdint>

namespace pc::font {

inline constexpr int kGlyphs = 256;

extern const std::array<uint8_t, kGlyphs * 8> k8x8;    // CGA
extern const std::array<uint8_t, kGlyphs * 14> k8x14;  // EGA, monochrome
extern const std::array<uint8_t, kGlyphs * 16> k8x16;  // VGA

// The `height` line bytes of `code` in a table of that height.
inline const uint8_t* glyph(const uint8_t* table, int height, uint8_t code) {
  return table + code * height;
}

}  // namespace pc::font
