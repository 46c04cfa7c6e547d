// MO5 colours and the adapter colours that show them, and the services that
// reach the planes, the colour tables and the screen state directly.
#pragma once

#include <cstdint>

#include "sys/regs.h"

namespace host {

// The adapter colour of MO5 colour c as a foreground / background of the
// current colours (on CGA the rules keep the two apart; elsewhere colour_map).
uint8_t foreground_rule(uint8_t c);
uint8_t background_rule(uint8_t c);

void service_set_colour_map(sys::Regs& frame);      // 1
void service_write_plane_byte(sys::Regs& frame);    // 2
void service_set_colours(sys::Regs& frame);         // 3
void service_cga_palette(sys::Regs& frame);         // 4
void service_set_alt_colour(sys::Regs& frame);      // 8
void service_read_plane_byte(sys::Regs& frame);     // 11
void service_ega_palette(sys::Regs& frame);         // 20
void service_exchange_state(sys::Regs& frame);      // 22

}  // namespace host
