// The mouse event handler that the host gives the driver (function 0Ch, far
// procedure): called at interrupt time, with interrupts off, for every move
// and button change, in the driver's own coordinates. It keeps the pen on the
// screen for a while, counts single button changes, toggles the flash
// duration on a right release and moves a pointer that is on the display.
#pragma once

#include "sys/program.h"

namespace host {

SYS_INTERRUPT_HANDLER(mouse_event_handler);

}  // namespace host
