// MO5 colours and the adapter colours that show them, and the services that
// reach the planes, the colour tables and the screen state directly.
#pragma once

#include <cstdint>

#include "sys/regs.h"

namespace host {

struct HostData;

// The EGA palette value of each MO5 colour: what service 10 loads into the
// palette registers and what the border takes. Colours 3 and 11 share 0x16.
inline constexpr uint8_t kEgaPaletteTable[16] = {0x00, 0x04, 0x02, 0x16, 0x01, 0x0D, 0x03, 0x17,
                                                 0x07, 0x14, 0x12, 0x16, 0x11, 0x15, 0x13, 0x06};

// The adapter colour of MO5 colour c as a foreground / background of the
// current colours (on CGA the rules keep the two apart; elsewhere colour_map).
uint8_t foreground_rule(uint8_t c);
uint8_t background_rule(uint8_t c);
// The same with the host's record already at hand (one state() per operation).
uint8_t foreground_rule(const HostData& h, uint8_t c);
uint8_t background_rule(const HostData& h, uint8_t c);

void service_set_colour_map(sys::Regs& frame);    // 1
void service_write_plane_byte(sys::Regs& frame);  // 2
void service_set_colours(sys::Regs& frame);       // 3
void service_cga_palette(sys::Regs& frame);       // 4
void service_set_alt_colour(sys::Regs& frame);    // 8
void service_read_plane_byte(sys::Regs& frame);   // 11
void service_ega_palette(sys::Regs& frame);       // 20
void service_exchange_state(sys::Regs& frame);    // 22

}  // namespace host
