// The byte after 0x1B: colours, border, character size, colour lock,
// scrolling mode and inverse video, and with a space between (0x1B 0x20 c)
// the same colours applied to everything already in the text window.
#pragma once

#include <cstdint>

namespace host {

struct HostData;

void escape_byte(HostData& h, uint8_t c);

}  // namespace host
