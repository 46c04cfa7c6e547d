// A word drawn large with the host's character pen: each pixel of the
// letters' glyphs becomes a square of 4 x 4 pixels, so that a letter takes
// 4 x 4 cells. Each cell holds 2 x 2 of the glyph's pixels, printed as one
// of sixteen quarter glyphs of the extended table; a run of cells that
// show the same quarters is one line of the pen.
#pragma once

#include <cstdint>

namespace client {

// The quarter glyphs take extended glyphs 0..15; the first free one after
// them.
constexpr uint8_t kQuarterGlyphCount = 16;

// Gives extended glyphs 0..15 their shapes: glyph q has its top left
// quarter set with bit 0 of q, top right bit 1, bottom left bit 2, bottom
// right bit 3.
void define_quarter_glyphs();

// The 8 x 8 pixels of a glyph, top line first, bit 7 the leftmost pixel.
struct GlyphRows {
  uint8_t rows[8];
};

// The glyph of a character printed in double width and height with its
// top left pixel at `x`, `y`, read back from the screen (service 0): so the
// large word shows the very letters the host drew.
GlyphRows read_double_glyph(int16_t x, int16_t y);

// `count` glyphs drawn large from cell `column`, `row`, in the current
// text colours, 4 cells apart; the pen is taken back after.
void draw_big_glyphs(const GlyphRows* glyphs, uint8_t count, uint8_t column, uint8_t row);

}  // namespace client
