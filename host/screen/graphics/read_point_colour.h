// The colour of one pixel of the emulated screen read back from the planes,
// for service 0 and the BIOS read-pixel call that the video hook answers.
#pragma once

#include <cstdint>

#include "sys/regs.h"

namespace host {

struct HostData;

// In MO5 colour numbers: the group's foreground colour (0..15) when the
// pixel is set, -(background colour + 1) (-1..-16) when it is not.
int8_t read_point_colour(const HostData& h, uint16_t x, uint16_t y);

// Service 0: SI = x, CL = y; AL = the point colour.
void service_point_colour(sys::Regs& frame);

}  // namespace host
