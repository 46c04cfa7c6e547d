// Service 34: a circle, as MO5 graphics draw it.
#pragma once

#include "sys/regs.h"

namespace host {

// SI = centre x, CX = centre y, BX = radius, all signed words; the graphics
// position is left where it was.
void service_draw_circle(sys::Regs& frame);

}  // namespace host
