#include "client/maze/maze_digging.h"

#include "client/maze/maze_layout.h"

namespace client {

namespace {

// A straight stretch of wall, both ends drawn: the line service leaves out
// its start point, which the point before it gives.
void wall_line(int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
  draw_point(x0, y0);
  draw_line(x1, y1);
}

// The wall on the left of cell (column, row) when `vertical`, else the one
// above it, cleared between its two corners: the corners stay, as the
// walls that meet there may still need them.
void open_wall(int16_t column, int16_t row, bool vertical) {
  const int16_t x = int16_t(kMazeLeft + column * kCellPixels);
  const int16_t y = int16_t(kMazeTop + row * kCellPixels);
  if (vertical) {
    wall_line(x, int16_t(y + 1), x, int16_t(y + kCellPixels - 1));
  } else {
    wall_line(int16_t(x + 1), y, int16_t(x + kCellPixels - 1), y);
  }
}

// An arrow pointing right along line y, from x0 to x1.
void arrow(int16_t x0, int16_t x1, int16_t y, int16_t colour) {
  graphics_colour(colour);
  wall_line(x0, y, x1, y);
  wall_line(int16_t(x1 - 3), int16_t(y - 3), x1, y);
  wall_line(int16_t(x1 - 3), int16_t(y + 3), x1, y);
}

// The neighbours of a cell, as steps of its index.
struct Way {
  int8_t dx, dy;
};
constexpr Way kWays[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

}  // namespace

void draw_closed_grid() {
  graphics_colour(kWallColour);
  for (int16_t row = 0; row <= kMazeRows; ++row) {
    const int16_t y = int16_t(kMazeTop + row * kCellPixels);
    wall_line(kMazeLeft, y, kMazeRight, y);
  }
  for (int16_t column = 0; column <= kMazeColumns; ++column) {
    const int16_t x = int16_t(kMazeLeft + column * kCellPixels);
    wall_line(x, kMazeTop, x, kMazeBottom);
  }
}

MazeDoors dig_maze(Random& random) {
  const MazeDoors doors{int16_t(random_below(random, kMazeRows)),
                        int16_t(random_below(random, kMazeRows))};
  // The walk: the cells from the entrance's to the one being dug from; a
  // cell with no closed neighbour left is a dead end, and the walk goes
  // back along it.
  bool reached[kMazeCells] = {};
  uint8_t path[kMazeCells];
  int16_t depth = 0;
  const int16_t first = int16_t(doors.entrance_row * kMazeColumns);
  path[depth++] = uint8_t(first);
  reached[first] = true;
  graphics_colour(background(0));
  while (depth > 0) {
    const int16_t cell = path[depth - 1];
    const int16_t column = int16_t(cell % kMazeColumns), row = int16_t(cell / kMazeColumns);
    uint8_t open[4];
    uint8_t count = 0;
    for (uint8_t w = 0; w < 4; ++w) {
      const int16_t c = int16_t(column + kWays[w].dx), r = int16_t(row + kWays[w].dy);
      if (c < 0 || c >= kMazeColumns || r < 0 || r >= kMazeRows) continue;
      if (!reached[r * kMazeColumns + c]) open[count++] = w;
    }
    if (count == 0) {
      --depth;
      continue;
    }
    const Way way = kWays[open[random_below(random, count)]];
    const int16_t c = int16_t(column + way.dx), r = int16_t(row + way.dy);
    // The wall between them is on the left or above the one further right
    // or down.
    open_wall(way.dx > 0 ? c : column, way.dy > 0 ? r : row, way.dx != 0);
    const int16_t next = int16_t(r * kMazeColumns + c);
    reached[next] = true;
    path[depth++] = uint8_t(next);
  }
  open_wall(0, doors.entrance_row, true);
  open_wall(kMazeColumns, doors.exit_row, true);
  arrow(2, kMazeLeft - 4, cell_middle_y(doors.entrance_row), kEntranceColour);
  arrow(kExitArrowX, 318, cell_middle_y(doors.exit_row), kExitColour);
  return doors;
}

}  // namespace client
