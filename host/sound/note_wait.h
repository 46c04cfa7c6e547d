// The wait of a note: the time passes with interrupts enabled, so that the
// timer tick's work and the mouse go on while the note sounds.
#pragma once

#include <cstdint>

namespace host {

// Returns when `milliseconds` have passed, with the interrupt flag as it was.
void wait_milliseconds(uint16_t milliseconds);

}  // namespace host
