// Service 12: a line from the graphics position, as MO5 graphics draw it.
#pragma once

#include "sys/regs.h"

namespace host {

// SI = x, CL = y of the end; the graphics position becomes the end.
void service_draw_line(sys::Regs& frame);

}  // namespace host
