// What the hard copy of the emulated screen keeps while it prints.
#pragma once

#include <cstdint>

namespace host {

struct PrinterState {
  // 0: one dot per pixel; any other value: 2 x 2 dots per pixel.
  uint8_t double_size = 0;
};

}  // namespace host
