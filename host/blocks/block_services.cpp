#include "host/blocks/block_services.h"

#include "host/base/host_state.h"
#include "host/base/screen_geometry.h"
#include "host/blocks/block_format.h"
#include "host/blocks/draw_block.h"
#include "host/blocks/save_block.h"
#include "host/screen/text/cursor.h"

namespace host {

namespace {

// A rectangle with no cells, or whose top-left cell is not on the screen (BH
// or BL 0, BH above 40, BL above 25), is refused: nothing is written and the
// result is 0, as for a buffer too small. Clipping it would move the block's
// corner, so that it would no longer draw back where it was saved from. One
// that starts on the screen and runs past column 40 or row 25 is clipped to
// the screen, and the block holds the clipped width and height: it draws
// back as the screen showed it.
bool box_on_screen(uint8_t column, uint8_t row, uint8_t columns, uint8_t rows, CellBox& box) {
  if (column < 1 || column > kTextColumns || row < 1 || row > kTextRows) return false;
  if (columns == 0 || rows == 0) return false;
  box.column = uint8_t(column - 1);
  box.row = uint8_t(row - 1);
  const int16_t columns_left = int16_t(kTextColumns - box.column);
  const int16_t rows_left = int16_t(kTextRows - box.row);
  box.columns = columns > columns_left ? uint8_t(columns_left) : columns;
  box.rows = rows > rows_left ? uint8_t(rows_left) : rows;
  return true;
}

}  // namespace

void service_save_block(sys::Regs& frame) {
  CellBox box;
  if (!box_on_screen(frame.bh(), frame.bl(), frame.ch(), frame.cl(), box)) {
    frame.ax = 0;
    return;
  }
  frame.ax = save_block(state().planes, box, sys::FarPtr{frame.si, frame.ds}, frame.di);
}

// BH or BL = 0 places the block's corner just off the screen; draw_block
// clips it.
void service_draw_block(sys::Regs& frame) {
  const BlockPlace place = {int16_t(frame.bh() - 1), int16_t(frame.bl() - 1), frame.ch(),
                            frame.cl()};
  hide_cursor();
  draw_block(state(), sys::FarPtr{frame.si, frame.ds}, place);
  show_cursor();
}

}  // namespace host
