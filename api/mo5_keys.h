// The MO5 key codes: what the host's read-key service (27) gives a client.
// A PC key with a character passes it on unchanged up to 0x80 (so Enter
// gives ENT, Backspace the left arrow, Ctrl+C code 3), Escape becomes STOP,
// the cursor block and the function keys give the codes below, and an
// accented letter comes as three codes: ACC, an accent letter, the base
// letter.
#pragma once

#include <cstdint>

namespace api {

enum Mo5Key : uint8_t {
  kMo5KeyStop = 0x02,      // STOP: the PC's Escape
  kMo5KeyControlC = 0x03,  // CNT C, a break
  kMo5KeyLeft = 0x08,      // also the PC's Backspace
  kMo5KeyRight = 0x09,
  kMo5KeyDown = 0x0A,
  kMo5KeyUp = 0x0B,
  kMo5KeyRaz = 0x0C,  // RAZ: the PC's Page Up and Page Down
  kMo5KeyEnter = 0x0D,
  kMo5KeyAccent = 0x16,  // ACC: the PC's End alone, and the first of an accented letter's codes
  kMo5KeyInsert = 0x1C,  // INS
  kMo5KeyDelete = 0x1D,  // EFF
  kMo5KeyHome = 0x1E,
  // The PC's F1..F10.
  kMo5KeyF1 = 0xC1,
  kMo5KeyF2,
  kMo5KeyF3,
  kMo5KeyF4,
  kMo5KeyF5,
  kMo5KeyF6,
  kMo5KeyF7,
  kMo5KeyF8,
  kMo5KeyF9,
  kMo5KeyF10,
};

}  // namespace api
