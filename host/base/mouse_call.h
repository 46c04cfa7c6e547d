// INT 33h, whoever answers it: the mouse driver, or the host's own mouse hook
// while graphics mode is on.
#pragma once

#include "sys/regs.h"

namespace host {

// INT 33h with `regs`, unless the vector is 0000:0000, as it is when no mouse
// driver was loaded: an interrupt there would run the interrupt table as
// code. Returns whether the call was made; when not, `regs` is unchanged.
bool call_mouse(sys::Regs& regs);

// Function `function` with no other input; its registers are discarded.
void mouse_function(uint16_t function);

}  // namespace host
