// The pointer's four arrows, 16 pixels by 8 lines, each with its tip in one
// corner: the rule that picks one keeps the tip on the pointer's position and
// the whole arrow on the screen.
#pragma once

#include <cstdint>

#include "host/input/pointer_state.h"

namespace host {

// The shape (1 tip top-left, 2 top-right, 3 bottom-left, 4 bottom-right)
// that follows `shape` at (x, y). Away from the edges it stays as it was; it
// changes within 10 pixels of the left and right edges and in the top 10 and
// bottom 9 lines.
uint16_t choose_shape(uint16_t shape, int16_t x, int16_t y);

// The shape, offset and rows for the pointer's x and y.
void build_pointer(PointerState& p);

// The state that detection and mouse function 0 start from: hidden, its
// block built at the top-left corner although x and y say (200, 150), no
// button events counted, the pen off the screen.
void reset_pointer_state(PointerState& p);

}  // namespace host
