// The MO5 text a picture shows on a row of cells, read back by the host's
// initial font: each cell's pixels of another colour than the background
// are matched against the glyphs of codes 32..126. A cell that matches none
// (an accented letter, which the host composes, or a glyph of the client's)
// reads as '?'. So a test of a whole run of kel_em reads a module's
// messages from its screenshots, the double-size ones too.
#pragma once

#include <cstdint>
#include <string>

#include "host/screen/text/fonts.h"
#include "pc/video/picture.h"
#include "tests/support/planes_picture.h"

namespace host_test {

// The character of the initial font, codes 32..126, whose glyph is these
// eight pixel lines (top first, bit 7 the left pixel), or '?'.
inline char font_character(const uint8_t (&lines)[8]) {
  for (int code = 32; code < 127; ++code) {
    const uint8_t* glyph = &host::kInitialFont[code * host::kGlyphBytes];
    bool same = true;
    // A glyph's first byte is its bottom pixel line.
    for (int line = 0; line < 8 && same; ++line) same = glyph[7 - line] == lines[line];
    if (same) return char(code);
  }
  return '?';
}

// Row `row` of the MO5 screen (0..24), columns `first` to `last` (0..39),
// trailing blanks dropped; `background` is the RGB of the row's background.
inline std::string picture_text(const pc::Picture& p, Screen s, int row, uint32_t background,
                                int first = 0, int last = 39) {
  std::string text;
  for (int column = first; column <= last; ++column) {
    uint8_t lines[8];
    for (int line = 0; line < 8; ++line) {
      uint8_t bits = 0;
      for (int x = 0; x < 8; ++x) {
        if (mo5_pixel(p, s, column * 8 + x, row * 8 + line) != background) {
          bits = uint8_t(bits | (0x80 >> x));
        }
      }
      lines[line] = bits;
    }
    text += font_character(lines);
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// `count` characters of double size (twice as wide and twice as tall, 2 x 2
// cells each) from column `first`, whose lower cells are on row `row`, as
// text_at places them; a character whose pixels are not all doubled reads
// as '?'. Trailing blanks dropped.
inline std::string double_size_text(const pc::Picture& p, Screen s, int row, int first, int count,
                                    uint32_t background) {
  std::string text;
  for (int c = 0; c < count; ++c) {
    const int left = (first + 2 * c) * 8, top = (row - 1) * 8;
    uint8_t lines[8];
    bool doubled = true;
    for (int line = 0; line < 8; ++line) {
      uint8_t bits = 0;
      for (int x = 0; x < 8; ++x) {
        const bool set = mo5_pixel(p, s, left + 2 * x, top + 2 * line) != background;
        for (int d = 1; d < 4; ++d) {
          doubled &=
              set == (mo5_pixel(p, s, left + 2 * x + d % 2, top + 2 * line + d / 2) != background);
        }
        if (set) bits = uint8_t(bits | (0x80 >> x));
      }
      lines[line] = bits;
    }
    text += doubled ? font_character(lines) : '?';
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace host_test
