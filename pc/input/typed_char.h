// The scan code that goes with a character typed as such (code page 437), the
// way a keyboard driver for another layout fills the BIOS buffer: for ASCII,
// the US key that gives it; for the French letters, the key of the French
// AZERTY keyboard that gives them (for the letters made with a dead accent
// key, the key of the base letter); 0 for the others.
#pragma once

#include <cstdint>

namespace pc {

uint8_t scan_code_for_char(uint8_t cp437);

}  // namespace pc
