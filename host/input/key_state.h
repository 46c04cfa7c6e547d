// The key translation state: what read key has still to deliver of a key
// already taken from the BIOS. It is never reset during the host's run.
#pragma once

#include <cstdint>

namespace host {

struct KeyState {
  uint8_t pending_count = 0;
  uint8_t pending[2] = {};
};

}  // namespace host
