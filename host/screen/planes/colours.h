// MO5 colours and the adapter colours that show them, and the services that
// reach the planes, the colour tables and the screen state directly.
#pragma once

#include <cstdint>

#include "sys/regs.h"

namespace host {

struct HostData;

// The colour rules and the services of the colour tables (colours.cpp).

// The adapter colour of MO5 colour c as a foreground / background of the
// current colours (where the adapter records colours, CGA, the rules keep the
// two apart; elsewhere colour_map).
uint8_t foreground_rule(uint8_t c);
uint8_t background_rule(uint8_t c);
// The same with the host's record already at hand (one state() per operation).
uint8_t foreground_rule(const HostData& h, uint8_t c);
uint8_t background_rule(const HostData& h, uint8_t c);

// The colours the group at `offset` (0..7999) shows, foreground in the high
// nibble, as draw_overlay_byte takes them: where the adapter records colours
// (CGA) the pair it was last drawn with, elsewhere the couleur byte's MO5
// colour numbers, which are adapter colours there already.
uint8_t shown_colours(const HostData& h, uint16_t offset);

void service_set_colour_map(sys::Regs& frame);  // 1
void service_set_colours(sys::Regs& frame);     // 3
void service_cga_palette(sys::Regs& frame);     // 4
void service_set_alt_colour(sys::Regs& frame);  // 8
void service_ega_palette(sys::Regs& frame);     // 20

// A byte of the selected plane written and read (plane_access.cpp).
void service_write_plane_byte(sys::Regs& frame);  // 2
void service_read_plane_byte(sys::Regs& frame);   // 11

// One value of the screen state exchanged (state_exchange.cpp).
void service_exchange_state(sys::Regs& frame);  // 22

}  // namespace host
