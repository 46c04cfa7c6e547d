// The EGA's sequencer and graphics controller: each an index port that
// selects a register and, next to it, the data port that reaches it.
#pragma once

#include <cstdint>

namespace api {

enum EgaPort : uint16_t {
  kSequencerIndex = 0x3C4,
  kSequencerData = 0x3C5,
  kGraphicsIndex = 0x3CE,
  kGraphicsData = 0x3CF,
};

enum SequencerRegister : uint8_t {
  kMapMask = 0x02,  // the planes a CPU write reaches, one bit each
};

enum GraphicsRegister : uint8_t {
  kGcSetReset = 0x00,
  kGcEnableSetReset = 0x01,
  kGcDataRotate = 0x03,  // bits 3-4: the function that combines data and latches
  kGcReadMapSelect = 0x04,
  kGcMode = 0x05,  // bits 0-1: the write mode
  kGcBitMask = 0x08,
};

// Data rotate values.
constexpr uint8_t kGcReplace = 0x00;
constexpr uint8_t kGcExclusiveOr = 0x18;
// Mode values. Write mode 2 takes the byte written as a colour number.
constexpr uint8_t kGcWriteMode0 = 0x00;
constexpr uint8_t kGcWriteMode2 = 0x02;

}  // namespace api
