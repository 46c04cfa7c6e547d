// Entering and leaving the emulated screen's graphics mode: the adapter's
// mode, the routine set, the screen state, and the system interrupt hooks.
#pragma once

#include "sys/regs.h"

namespace host {

// Service 10: AL = 1 also hooks INT 21h. Result AL = the adapter's BIOS mode.
void service_enter_graphics(sys::Regs& frame);
// Service 29, and the final restore of the host: hooks removed in reverse
// order, the start-up video mode set again.
void leave_graphics_mode();
void service_leave_graphics(sys::Regs& frame);

}  // namespace host
