// Clearing a rectangle of text cells (service 30): the part every adapter
// shares, the planes, and the service's bracket around the adapter's routine.
#pragma once

#include <cstdint>

#include "host/base/host_state.h"
#include "sys/regs.h"

namespace host {

// A rectangle of text cells as groups of the planes.
struct CellRect {
  uint16_t first = 0;    // plane offset of the top-left group
  uint8_t column = 0;    // group column of that group, 0..39
  uint8_t width = 0;     // groups on each pixel line
  uint8_t lines = 0;     // pixel lines, 8 per cell row
  uint8_t top_line = 0;  // pixel line of `first`, 0..199
};

// The cells from (column, row), both counted from 1, cut to the 40 x 25 grid;
// false when nothing of them lies on the screen.
bool cell_rect(uint8_t column, uint8_t row, uint8_t width, uint8_t height, CellRect& rect);

// Forme bytes 0 and couleur bytes `attribute` over the rectangle.
void clear_cells_in_planes(HostData& h, const CellRect& rect);

// Service 30: BH = column, BL = row, CH = width, CL = height, in text cells.
void service_clear_cells(sys::Regs& frame);

}  // namespace host
