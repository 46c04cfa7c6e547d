// How a cell of a grid looks: empty, or one of the palette's colours, each
// with a texture of its own. Colours alone would not do: CGA shows MO5
// colours 1 and 5 (and 2 and 6, 3 and 15) alike, and Hercules shows no
// colour at all, only the set pixels.
#pragma once

#include <cstdint>

namespace client {

// Look 0 is the empty cell (the eraser of the palette); looks 1..6 the
// colours, the digit keys that pick them.
constexpr uint8_t kEmptyLook = 0;
constexpr uint8_t kColourLooks = 6;
constexpr uint8_t kLookCount = kColourLooks + 1;

// The MO5 colour a look is drawn in.
int16_t look_colour(uint8_t look);

// A cell is 2 x 2 text cells, 16 x 16 pixels, whose outermost ring of pixels
// is never set by a look: the keyboard's cursor is drawn there. This pixel
// of the cell, 3 right and 3 down from its corner, is set in every colour's
// texture and clear in the empty cell's, so service 0 on it tells the look
// by its colour.
constexpr int16_t kProbeOffset = 3;

// Defines the looks' glyphs, 4 a look, in the host's extended table.
void define_looks();
// Draws the look in the cell whose top left text cell is at column, row.
void draw_look(uint8_t look, uint8_t column, uint8_t row);

}  // namespace client
