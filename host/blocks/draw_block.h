// Draw block: a screen block from client memory decoded into both planes and
// shown, clipped to the screen and to a window of cells.
#pragma once

#include <cstdint>

#include "sys/regs.h"

namespace host {

struct HostData;

// Where the block's top-left cell goes (column 0..39 and row 0..24; -1 puts
// it just left of or above the screen) and the largest width and height, in
// cells, that may be drawn from there.
struct BlockPlace {
  int16_t column = 0;
  int16_t row = 0;
  uint8_t max_columns = 0;
  uint8_t max_rows = 0;
};

// Reads the block at `block` and writes each byte into the planes as it is
// decoded, showing every couleur byte written with draw_byte. Returns how
// many bytes of the block were read.
uint32_t draw_block(HostData& h, sys::FarPtr block, const BlockPlace& place);

}  // namespace host
