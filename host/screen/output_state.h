// The state of character output between two bytes.
#pragma once

#include <cstdint>

namespace host {

struct OutputState {
  uint8_t state = 0;  // normal
};

}  // namespace host
