// Save block: a rectangle of both planes compressed into a client buffer.
#pragma once

#include <cstdint>

#include "host/screen/screen_state.h"
#include "sys/regs.h"

namespace host {

// A rectangle of text cells that lies on the screen: its top-left cell
// (column 0..39, row 0..24) and its size, at least one cell each way.
struct CellBox {
  uint8_t column = 0;
  uint8_t row = 0;
  uint8_t columns = 1;
  uint8_t rows = 1;
};

// Writes the block of `box` from `buffer` on, never at or past offset `end`
// of the buffer's segment. Returns the block's length, or 0 when it did not
// fit; the bytes written until then stay.
uint16_t save_block(const Planes& planes, const CellBox& box, sys::FarPtr buffer, uint16_t end);

}  // namespace host
