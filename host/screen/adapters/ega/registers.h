// How the host writes the EGA registers its routines program: the graphics
// controller by word, the sequencer's Map Mask with its index set once.
#pragma once

#include <cstdint>

#include "api/ega_ports.h"
#include "sys/machine.h"

namespace host {

// A word out to the index port puts the index there and the value on the
// data port next to it, as OUT DX, AX does.
inline void set_graphics_register(uint8_t index, uint8_t value) {
  sys::out16(api::kGraphicsIndex, uint16_t(value << 8 | index));
}

inline void select_map_mask() {
  sys::out8(api::kSequencerIndex, api::kMapMask);
}
// Needs the Map Mask selected at the Sequencer's index port.
inline void set_map_mask(uint8_t planes) {
  sys::out8(api::kSequencerData, planes);
}

}  // namespace host
