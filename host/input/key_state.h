// The key translation state: what read key has still to deliver of a key
// already taken from the BIOS. All zero when the host starts and never reset
// during its run, so an accent sequence the client stops reading half-way is
// finished by its next reads, whenever they come.
#pragma once

#include <cstdint>

namespace host {

struct KeyState {
  uint8_t pending_count = 0;   // codes of an accent sequence still to deliver: 0, 1 or 2
  uint8_t accent_letter = 0;   // 'A', 'B', 'C', 'H' or 'K', delivered second
  uint8_t base_letter = 0;     // the lower-case letter, delivered last
  uint8_t accent_pending = 0;  // 0xFF from the 0x16 of a sequence until its base letter
};

}  // namespace host
