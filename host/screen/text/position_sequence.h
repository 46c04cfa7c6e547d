// The two bytes after 0x1F: a cursor position, or one bound of the text
// window.
#pragma once

#include <cstdint>

namespace host {

struct HostData;

void position_byte(HostData& h, uint8_t b);

}  // namespace host
