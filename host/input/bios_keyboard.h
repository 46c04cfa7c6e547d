// The host's only doors to the PC keyboard: the BIOS keyboard service
// (INT 16h) and the BIOS keyboard flag byte. Keys stay in the BIOS buffer
// until the client asks for them.
#pragma once

#include <cstdint>

namespace host {

struct BiosKey {
  uint8_t character;  // 0 for a key without one (function keys, cursor block, Alt+letter)
  uint8_t scan;
};

// True when the BIOS buffer holds a key; the key stays there.
bool bios_key_available();
// The oldest key of the BIOS buffer, taken out of it; waits when there is
// none, so callers look first.
BiosKey bios_take_key();
// Sets or clears the Caps Lock bit of the flag byte and no other; the lamp
// is left as it is.
void set_caps_lock_bit(bool on);

}  // namespace host
