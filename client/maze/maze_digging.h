// A new maze on the screen: the grid of closed cells drawn with lines, then
// dug at random, depth first, so that every cell is reached from every other
// by exactly one way; an entrance in the left wall, an exit in the right.
#pragma once

#include <cstdint>

#include "client/module_kit/module.h"

namespace client {

// The rows of the entrance's and the exit's cells.
struct MazeDoors {
  int16_t entrance_row, exit_row;
};

// Every cell closed: the lines of the grid in the walls' colour.
void draw_closed_grid();
// The walls between cells taken away (cleared with lines of background)
// along a depth-first walk from the entrance, the two doors opened and
// their arrows drawn.
MazeDoors dig_maze(Random& random);

}  // namespace client
