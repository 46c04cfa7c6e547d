#include "host/screen/planes/clear_cells.h"

#include "host/base/screen_geometry.h"
#include "host/screen/planes/plane_bytes.h"
#include "host/screen/text/cursor.h"

namespace host {

// Cells outside the grid would be groups of other lines, or bytes beyond the
// planes and video memory: they are left out, and the part of the rectangle
// on the screen is cleared.
bool cell_rect(uint8_t column, uint8_t row, uint8_t width, uint8_t height, CellRect& rect) {
  const int16_t first_column = column < 1 ? 1 : column;
  const int16_t first_row = row < 1 ? 1 : row;
  int16_t last_column = int16_t(column + width - 1);
  int16_t last_row = int16_t(row + height - 1);
  if (last_column > kTextColumns) last_column = kTextColumns;
  if (last_row > kTextRows) last_row = kTextRows;
  if (last_column < first_column || last_row < first_row) return false;
  rect.column = uint8_t(first_column - 1);
  rect.top_line = uint8_t((first_row - 1) * kCellLines);
  rect.first = uint16_t(rect.top_line * kBytesPerLine + rect.column);
  rect.width = uint8_t(last_column - first_column + 1);
  rect.lines = uint8_t((last_row - first_row + 1) * kCellLines);
  return true;
}

void clear_cells_in_planes(HostData& h, const CellRect& rect) {
  const uint8_t attribute = h.screen.attribute;
  uint16_t at = rect.first;
  for (uint8_t line = 0; line < rect.lines; ++line, at = uint16_t(at + kBytesPerLine)) {
    fill_bytes(&h.planes.forme[at], 0, rect.width);
    fill_bytes(&h.planes.couleur[at], attribute, rect.width);
  }
}

void service_clear_cells(sys::Regs& frame) {
  hide_cursor();
  ops(state()).clear_cells(frame.bh(), frame.bl(), frame.ch(), frame.cl());
  show_cursor();
}

}  // namespace host
