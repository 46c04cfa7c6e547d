// The EGA registers the back-end programs: the Graphics Controller behind
// 3CEh (index) / 3CFh (data) and the Sequencer's Map Mask behind 3C4h / 3C5h.
#pragma once

#include <cstdint>

#include "sys/machine.h"

namespace host {

constexpr uint16_t kSequencerIndexPort = 0x3C4;
constexpr uint16_t kSequencerDataPort = 0x3C5;
constexpr uint16_t kGraphicsIndexPort = 0x3CE;
constexpr uint8_t kMapMaskRegister = 2;

enum GraphicsRegister : uint8_t {
  kGcSetReset = 0,
  kGcEnableSetReset = 1,
  kGcDataRotate = 3,  // bits 3-4: 0 replace, 3 exclusive-or (0x18)
  kGcReadMapSelect = 4,
  kGcMode = 5,  // bits 0-1: the write mode
  kGcBitMask = 8,
};

constexpr uint8_t kExclusiveOrFunction = 0x18;
constexpr uint8_t kWriteMode2 = 2;

// A word out to the index port puts the index there and the value on the
// data port next to it, as OUT DX, AX does.
inline void set_graphics_register(uint8_t index, uint8_t value) {
  sys::out16(kGraphicsIndexPort, uint16_t(value << 8 | index));
}

inline void select_map_mask() {
  sys::out8(kSequencerIndexPort, kMapMaskRegister);
}
// Needs the Map Mask selected at the Sequencer's index port.
inline void set_map_mask(uint8_t planes) {
  sys::out8(kSequencerDataPort, planes);
}

}  // namespace host
