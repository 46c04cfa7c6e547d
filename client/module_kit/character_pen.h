// The host's character pen: while it holds a character, the host's points
// and lines print that character in text cells instead of setting pixels,
// each cell in the current text colours and size. A module draws with it
// in cells, and takes it back (set_pen_character(0)) before drawing pixels
// again.
#pragma once

#include <cstdint>

namespace client {

// The pen's character (service 22, selector 0); 0 gives points and lines
// their pixels back. Returns the previous one.
uint8_t set_pen_character(uint8_t code);

// The pen's character printed in one cell (service 26), which becomes the
// graphics position. Columns and rows from 0, as text_at counts them.
void pen_character_at(uint8_t column, uint8_t row);

// A line of the pen's character from the graphics position to the cell at
// `column`, `row` (service 12 in cells): every cell the line reaches is
// printed but the one it starts from. A line to the next cell of the row
// steps a row down as well (the line's error term starts at 0 there), so
// two cells side by side are two pen_character_at.
void pen_character_line(uint8_t column, uint8_t row);

}  // namespace client
