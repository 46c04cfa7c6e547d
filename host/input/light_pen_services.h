// The light pen as the client reads it: the mouse, while it moved in the
// last 38 ticks. Yes and no are the carry flag alone.
#pragma once

#include "sys/regs.h"

namespace host {

// Service 19: SI = x 0..319, CX = y 0..199 and carry set; with no pen SI =
// CX = FFFFh and carry clear. The call flashes the pointer.
void service_light_pen_position(sys::Regs& frame);
// Service 31: after the pacing wait, AL = the buttons (bit 0 left, bit 1
// right), 0 with no pen; carry set when AL is not 0. The call flashes the
// pointer.
void service_light_pen_button(sys::Regs& frame);

}  // namespace host
