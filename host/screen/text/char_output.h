// MO5 text on the emulated screen: the character-output state machine
// (control codes, escapes, position and accent sequences) and the services
// around the font.
#pragma once

#include <cstdint>

#include "sys/regs.h"

namespace host {

// The state machine (char_output.cpp).

// The character-output entry: one byte of the MO5 text stream.
void put_char(uint8_t byte);
// Back to the normal state (what service 10 does).
void reset_output_state();

void service_put_char(sys::Regs& frame);  // 35

// The client's hold on the glyph tables (glyph_tables.cpp).
void service_set_glyph_table(sys::Regs& frame);  // 15
void service_define_glyph(sys::Regs& frame);     // 28

// The character a cell shows (recognition.cpp).
void service_recognise(sys::Regs& frame);  // 23

}  // namespace host
