/*
 * Places square grids on the text screen and converts between cell numbers, text cells and pixels.
 * Cells are numbered from 0, row by row, and each covers 2 by 2 text cells. The position fixed
 * when a grid is made feeds all later drawing, hit tests and screen reads, so these agree.
 */
#include "client/patterns/grid.h"

#include "client/patterns/looks.h"

namespace client {

namespace {

constexpr int16_t kCellPixels = 16;

// Each grid centred in its half of the 40 columns, and on the rows of the
// largest grid.
constexpr uint8_t kHalfColumns = api::kMo5Columns / 2;
constexpr uint8_t kLargestTopRow = 4;

int16_t cell_x(const Grid& g, uint8_t cell) {
  return int16_t(cell_column(g, cell) * 8);
}
int16_t cell_y(const Grid& g, uint8_t cell) {
  return int16_t(cell_row(g, cell) * 8);
}

void line(int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
  move_to(x0, y0);
  draw_line(x1, y1);
}

}  // namespace

Grid grid_of(uint8_t side, GridPlace place) {
  const uint8_t half_start = place == kModelGrid ? 0 : kHalfColumns;
  // A grid is 2 * side columns wide, so it starts side columns before its half's centre: side 3
  // gives column 7 or 27.
  return Grid{side, uint8_t(half_start + kHalfColumns / 2 - side),
              uint8_t(kLargestTopRow + kMaxSide - side)};
}

uint8_t cell_count(const Grid& g) {
  return uint8_t(g.side * g.side);
}
uint8_t cell_column(const Grid& g, uint8_t cell) {
  return uint8_t(g.first_column + 2 * (cell % g.side));
}
uint8_t cell_row(const Grid& g, uint8_t cell) {
  return uint8_t(g.first_row + 2 * (cell / g.side));
}
CellRect cell_rect(const Grid& g, uint8_t cell) {
  return CellRect{cell_column(g, cell), cell_row(g, cell), 2, 2};
}

int16_t cell_at(const Grid& g, int16_t x, int16_t y) {
  const int16_t left = int16_t(g.first_column * 8), top = int16_t(g.first_row * 8);
  const int16_t size = int16_t(g.side * kCellPixels);
  // Tested before dividing, since division truncates towards zero and a point just left of the
  // grid would count as column 0.
  if (x < left || y < top || x >= left + size || y >= top + size) return -1;
  return int16_t((y - top) / kCellPixels * g.side + (x - left) / kCellPixels);
}

void draw_frame(const Grid& g, int16_t colour) {
  // Leaves one blank pixel between the cells and the frame on all four sides.
  const int16_t x0 = int16_t(g.first_column * 8 - 2), y0 = int16_t(g.first_row * 8 - 2);
  const int16_t x1 = int16_t(x0 + g.side * kCellPixels + 3);
  const int16_t y1 = int16_t(y0 + g.side * kCellPixels + 3);
  graphics_colour(colour);
  line(x0, y0, x1, y0);
  line(x1, y0, x1, y1);
  line(x1, y1, x0, y1);
  line(x0, y1, x0, y0);
}

int8_t read_cell(const Grid& g, uint8_t cell) {
  return point_colour(int16_t(cell_x(g, cell) + kProbeOffset),
                      int16_t(cell_y(g, cell) + kProbeOffset));
}

bool same_look(int8_t a, int8_t b) {
  // All negative readings count as one look, whatever their values.
  return (a < 0 && b < 0) || a == b;
}

// Each pixel of the ring once: a horizontal line sets both its ends, a
// sloping or upright one all but its first point.
void invert_ring(const Grid& g, uint8_t cell) {
  const int16_t x0 = cell_x(g, cell), y0 = cell_y(g, cell);
  const int16_t x1 = int16_t(x0 + kCellPixels - 1), y1 = int16_t(y0 + kCellPixels - 1);
  graphics_colour(kXorColour);
  line(x0, y0, x1, y0);
  line(x0, y1, x1, y1);
  // The uprights end at y1 - 1 because the bottom line has set the corners, and a second XOR would
  // undo them.
  line(x0, y0, x0, int16_t(y1 - 1));
  line(x1, y0, x1, int16_t(y1 - 1));
}

}  // namespace client
