#include "client/letters/big_word.h"

#include "client/module_kit/module.h"

namespace client {

namespace {

constexpr uint8_t kCellsPerGlyph = 4;

// The quarters of the cell of columns 2q, 2q + 1 and lines 2r, 2r + 1 of
// a glyph.
uint8_t quarters(const GlyphRows& g, uint8_t q, uint8_t r) {
  const uint8_t left = uint8_t(0x80 >> (2 * q)), right = uint8_t(0x40 >> (2 * q));
  const uint8_t top = g.rows[2 * r], bottom = g.rows[2 * r + 1];
  return uint8_t(((top & left) ? 1 : 0) | ((top & right) ? 2 : 0) | ((bottom & left) ? 4 : 0) |
                 ((bottom & right) ? 8 : 0));
}

// A run of cells of one quarter glyph on a row: its first cell with
// service 26, which leaves the graphics position there, the others as a
// line of the pen from it. A line one cell long is no help: its error term
// starts at 0, which takes the step to the next row as well, so the second
// of two cells is a point of its own.
void draw_run(uint8_t code, uint8_t first, uint8_t last, uint8_t row) {
  set_pen_character(uint8_t(kFirstExtendedGlyph + code));
  pen_character_at(first, row);
  if (last == first + 1) {
    pen_character_at(last, row);
  } else if (last > first) {
    pen_character_line(last, row);
  }
}

}  // namespace

void define_quarter_glyphs() {
  for (uint8_t q = 0; q < kQuarterGlyphCount; ++q) {
    const uint8_t top = uint8_t(((q & 1) ? 0xF0 : 0) | ((q & 2) ? 0x0F : 0));
    const uint8_t bottom = uint8_t(((q & 4) ? 0xF0 : 0) | ((q & 8) ? 0x0F : 0));
    const uint8_t rows[8] = {top, top, top, top, bottom, bottom, bottom, bottom};
    glyph_define(q, rows);
  }
}

GlyphRows read_double_glyph(int16_t x, int16_t y) {
  GlyphRows g{};
  for (uint8_t line = 0; line < 8; ++line) {
    for (uint8_t bit = 0; bit < 8; ++bit) {
      if (point_colour(int16_t(x + 2 * bit), int16_t(y + 2 * line)) >= 0) {
        g.rows[line] = uint8_t(g.rows[line] | (0x80 >> bit));
      }
    }
  }
  return g;
}

void draw_big_glyphs(const GlyphRows* glyphs, uint8_t count, uint8_t column, uint8_t row) {
  const uint8_t cells = uint8_t(count * kCellsPerGlyph);
  for (uint8_t r = 0; r < kCellsPerGlyph; ++r) {
    uint8_t run_code = 0, run_first = 0;
    for (uint8_t c = 0; c <= cells; ++c) {
      const uint8_t code =
          c < cells ? quarters(glyphs[c / kCellsPerGlyph], uint8_t(c % kCellsPerGlyph), r) : 0;
      const bool same = c > 0 && code == run_code;
      if (same) continue;
      if (c > 0 && run_code != 0) {
        draw_run(run_code, uint8_t(column + run_first), uint8_t(column + c - 1), uint8_t(row + r));
      }
      run_code = code;
      run_first = c;
    }
  }
  set_pen_character(0);
}

}  // namespace client
