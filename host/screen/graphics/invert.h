// Services 14 and 33: the pixels of groups inverted, in the colours the
// groups show.
#pragma once

#include "sys/regs.h"

namespace host {

// Service 14: DI = plane offset of one group.
void service_invert_group(sys::Regs& frame);
// Service 33: BH = column, BL = row (both from 1), CH = width, CL = height,
// in text cells.
void service_invert_cells(sys::Regs& frame);

}  // namespace host
