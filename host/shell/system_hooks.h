// The hooks of the PC's own interrupts that service 10 installs: print
// screen (INT 5), BIOS video (INT 10h), timer tick (INT 1Ch) and, on request,
// DOS (INT 21h, with the old vector copied to INT 60h).
#pragma once

#include "sys/program.h"

namespace host {

// Print screen and the timer tick (system_hooks.cpp).
SYS_INTERRUPT_HANDLER(print_screen_hook);
SYS_INTERRUPT_HANDLER(timer_hook);
// BIOS video (video_hook.cpp).
SYS_INTERRUPT_HANDLER(video_hook);
// DOS (dos_hook.cpp).
SYS_INTERRUPT_HANDLER(dos_hook);

}  // namespace host
