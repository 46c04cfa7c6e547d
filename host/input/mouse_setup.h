// The mouse taken over for the light pen when service 10 first enters
// graphics mode, and given back at service 29.
#pragma once

#include <cstdint>

namespace host {

// Resets the driver and, when one answers, starts the pointer hidden, gives
// the driver the host's event handler for moves and button changes and puts
// the host's mouse hook on INT 33h. Returns 0xFFFF when a driver answered, 0
// when none did (nothing is installed then).
uint16_t detect_mouse();

// When detection found a driver: INT 33h back as it was, and the driver reset
// through it, which also takes the event handler away.
void release_mouse();

}  // namespace host
