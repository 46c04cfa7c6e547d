// The BIOS keyboard service (INT 16h): its functions by their number in AH.
#pragma once

#include <cstdint>

namespace api {

enum KeyboardFunction : uint8_t {
  kKeyboardRead = 0x00,        // waits for a key: AL the character, AH the scan code
  kKeyboardStatus = 0x01,      // ZF clear when a key is waiting; the key stays
  kKeyboardShiftFlags = 0x02,  // AL = the keyboard flag byte (api/bios_data_area.h)
};

}  // namespace api
