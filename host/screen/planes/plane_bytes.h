// Block operations on the host's own bytes (the planes, the CGA colour
// record), which lie in its far data like any other memory.
#pragma once

#include <cstdint>

#include "sys/machine.h"
#include "sys/program.h"

namespace host {

inline void fill_bytes(uint8_t* at, uint8_t value, uint16_t count) {
  for (uint16_t i = 0; i < count; ++i) at[i] = value;
}

// One block move, ascending, so `to` may overlap `from` from below.
inline void move_bytes_down(uint8_t* to, const uint8_t* from, uint16_t count) {
  sys::copy_far(sys::far_address_of(to), sys::far_address_of(from), count);
}

}  // namespace host
