// The PC keys without a character code (function keys, cursor block) as MO5
// key codes.
#pragma once

#include <cstdint>

namespace host {

// The code for a BIOS key whose character code is 0, by its scan code; 0 for
// the keys the MO5 has no code for and for every scan code outside F1..Del.
uint8_t function_key_code(uint8_t scan_code);

}  // namespace host
