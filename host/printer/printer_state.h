// What the hard copy of the emulated screen keeps while it prints.
#pragma once

#include <cstdint>

namespace host {

struct PrinterState {
  // 0: one dot per pixel; any other value: 2 x 2 dots per pixel.
  uint8_t double_size = 0;
  // Low and high byte of the columns of every bit-image band: 200, or 400
  // with double size.
  uint8_t columns_low = 0;
  uint8_t columns_high = 0;
  // 0xFF while a hard copy runs: one started meanwhile (Print Screen during
  // service 32) would send its page into the middle of this one's.
  uint8_t printing = 0x00;
};

}  // namespace host
