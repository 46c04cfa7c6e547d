// A grid of n x n cells on the screen, each cell 2 x 2 text cells: the
// model on the left half of the screen, the child's copy on the right.
#pragma once

#include <cstdint>

#include "client/module_kit/module.h"

namespace client {

constexpr uint8_t kMaxSide = 6;
constexpr uint8_t kMaxCells = kMaxSide * kMaxSide;

struct Grid {
  uint8_t side;
  uint8_t first_column, first_row;
};

// The rows the grids and their labels take, cleared between rounds.
constexpr uint8_t kGridsTopRow = 2;
constexpr uint8_t kGridsRows = 15;

enum GridPlace : uint8_t { kModelGrid, kCopyGrid };
Grid grid_of(uint8_t side, GridPlace place);

uint8_t cell_count(const Grid& g);
uint8_t cell_column(const Grid& g, uint8_t cell);
uint8_t cell_row(const Grid& g, uint8_t cell);
CellRect cell_rect(const Grid& g, uint8_t cell);

// The cell under pixel x, y, or -1.
int16_t cell_at(const Grid& g, int16_t x, int16_t y);

// A frame 2 pixels round the grid, in `colour`.
void draw_frame(const Grid& g, int16_t colour);

// What service 0 reads at the cell's probe pixel: the colour of its look,
// or a negative number for an empty cell (the screen's background).
int8_t read_cell(const Grid& g, uint8_t cell);

// Whether two cells read from the screen show the same look.
bool same_look(int8_t a, int8_t b);

// The keyboard's cursor: the cell's outer ring of pixels inverted, which no
// look sets; twice and it is gone.
void invert_ring(const Grid& g, uint8_t cell);

}  // namespace client
