// Services 6 and 13: the client's screen blocks.
#pragma once

#include "sys/regs.h"

namespace host {

// Service 6: DS:SI = the buffer, DS:DI = the first byte past it; BH = column
// (1..40), BL = row (1..25) of the top-left cell, CH = width, CL = height in
// cells. AX = the block's length, or 0. The planes, the display, the cursor
// and the pointer are left as they are.
void service_save_block(sys::Regs& frame);

// Service 13: DS:SI = the block; BH = column, BL = row where its top-left
// cell goes; CH and CL = the largest width and height to draw, in cells.
void service_draw_block(sys::Regs& frame);

}  // namespace host
