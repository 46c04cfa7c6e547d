// The pointer on the display, over the planes and never in them: drawn,
// its sixteen bytes a line show the groups' pixels with the arrow's pixels
// inverted; erased, the groups as the planes hold them. Both go through
// draw_overlay_byte, which records nothing. Callers keep interrupts off.
#pragma once

#include "host/base/host_state.h"

namespace host {

void draw_pointer(const HostData& h);
void erase_pointer(const HostData& h);

}  // namespace host
