#include "client/patterns/looks.h"

#include "client/module_kit/module.h"

namespace client {

namespace {

// Colours that differ on every colour card, in the palette's order: red,
// green, yellow, magenta, cyan, orange. The empty cell's dot is white,
// which CGA shows too (4, 8 and 12 would be its black).
constexpr int16_t kLookColours[kLookCount] = {7, 1, 2, 3, 5, 6, 15};

// Each colour's texture, 8 x 8 and tiled over the cell, top row first.
// Each sets pixel (3, 3), the probe, and no two are alike, so Hercules
// tells them apart as well as a colour screen.
constexpr uint8_t kTextures[kColourLooks][8] = {
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // full
    {0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF},  // lines across
    {0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55},  // lines down
    {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55},  // chequer
    {0x88, 0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11},  // slant
    {0x18, 0x18, 0x18, 0xFF, 0xFF, 0x18, 0x18, 0x18},  // crosses
};
// The empty cell: a 2 x 2 dot in its middle, the inner corner of each
// quarter.
constexpr uint8_t kEmptyQuarter[8] = {0, 0, 0, 0, 0, 0, 0, 0x01};

// A cell's quarters, in the order they are printed: top left, top right,
// bottom left, bottom right. Each keeps its side of the outer ring clear.
constexpr uint8_t kQuarters = 4;

uint8_t first_glyph(uint8_t look) {
  return uint8_t(look * kQuarters);
}

// Quarter q's rows from a top left quarter's `rows`, mirrored for the empty
// dot, masked to keep the ring clear for a texture.
void quarter_rows(const uint8_t rows[8], uint8_t q, bool mirror, uint8_t out[8]) {
  const bool right = (q & 1) != 0, bottom = (q & 2) != 0;
  for (uint8_t r = 0; r < 8; ++r) {
    uint8_t row = rows[mirror && bottom ? 7 - r : r];
    if (mirror && right) {
      uint8_t flipped = 0;
      for (uint8_t b = 0; b < 8; ++b) {
        if ((row & (1u << b)) != 0) flipped = uint8_t(flipped | (0x80u >> b));
      }
      row = flipped;
    }
    row = uint8_t(row & (right ? 0xFE : 0x7F));
    if (r == (bottom ? 7 : 0)) row = 0;
    out[r] = row;
  }
}

}  // namespace

int16_t look_colour(uint8_t look) {
  return kLookColours[look];
}

void define_looks() {
  uint8_t rows[8];
  for (uint8_t q = 0; q < kQuarters; ++q) {
    quarter_rows(kEmptyQuarter, q, true, rows);
    glyph_define(int16_t(first_glyph(kEmptyLook) + q), rows);
    for (uint8_t look = 1; look < kLookCount; ++look) {
      quarter_rows(kTextures[look - 1], q, false, rows);
      glyph_define(int16_t(first_glyph(look) + q), rows);
    }
  }
}

void draw_look(uint8_t look, uint8_t column, uint8_t row) {
  const uint8_t g = uint8_t(kFirstExtendedGlyph + first_glyph(look));
  const uint8_t top[2] = {g, uint8_t(g + 1)};
  const uint8_t bottom[2] = {uint8_t(g + 2), uint8_t(g + 3)};
  text_colours(look_colour(look), 0, kKeep);
  text_at(column, row, kKeep);
  print_bytes(top, 2);
  text_at(column, uint8_t(row + 1), kKeep);
  print_bytes(bottom, 2);
}

}  // namespace client
