// The PC speaker as the notes sound it: timer channel 2 as a square-wave
// generator, gated onto the speaker by port 61h.
#pragma once

#include <cstdint>

namespace host {

// Sounds `hertz` until speaker_off.
void speaker_on(uint16_t hertz);
// Both gates of port 61h closed; the port's other bits stay.
void speaker_off();

}  // namespace host
