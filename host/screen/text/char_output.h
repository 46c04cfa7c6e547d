// MO5 text on the emulated screen: the character-output state machine
// (control codes, escapes, position and accent sequences) and the services
// around the font.
#pragma once

#include <cstdint>

#include "sys/regs.h"

namespace host {

// The character-output entry: one byte of the MO5 text stream.
void put_char(uint8_t byte);
// Back to the normal state (what service 10 does).
void reset_output_state();

void service_set_glyph_table(sys::Regs& frame);  // 15
void service_recognise(sys::Regs& frame);        // 23
void service_define_glyph(sys::Regs& frame);     // 28
void service_put_char(sys::Regs& frame);         // 35

}  // namespace host
