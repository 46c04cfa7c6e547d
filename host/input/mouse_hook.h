// The host's handler of INT 33h while graphics mode is on: mouse functions 0
// to 6 answered from the host's pointer, in MO5 screen coordinates, for the
// client and for the host's own hide_cursor and show_cursor alike. Other
// functions do nothing and reach no driver. Registers that a function does
// not name as results come back as the caller set them.
//
// 0 reset: the pointer state reset (hidden); AX and BX unchanged.
// 1 show, 2 hide: the show counter, which never goes above 0 (shown).
// 3 flash; BX = buttons, CX = x 0..319, DX = y.
// 4 x = CX, y = DX as given; the pointer leaves the display and keeps its
//   place, where the next flash shows it.
// 5, 6 flash; AX = buttons; for BX = 0 (left) or 1 (right): BX = presses
//   (releases) since the last call, CX = twice the column, DX = the line of
//   the last one.
// To flash is to keep the pointer drawn for the flash duration in ticks.
#pragma once

#include "sys/program.h"

namespace host {

SYS_INTERRUPT_HANDLER(mouse_hook);

// The pointer's part of the timer tick: a flash that is not held by a show
// ends when its ticks are up, and the light pen's time on the screen runs
// down.
void pointer_tick();

}  // namespace host
