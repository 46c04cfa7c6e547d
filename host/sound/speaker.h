// The PC speaker: the bell, as the BIOS sounds it, and the square wave of the
// notes, timer channel 2 gated onto the speaker by port 61h.
#pragma once

#include <cstdint>

#include "sys/regs.h"

namespace host {

// The bell: the beep of service 9 and of the control code 0x07.
void beep();

void service_beep(sys::Regs& frame);  // 9

// Sounds `hertz` until speaker_off.
void speaker_on(uint16_t hertz);
// Both gates of port 61h closed; the port's other bits stay.
void speaker_off();

}  // namespace host
