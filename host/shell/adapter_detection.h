// Choosing the display adapter when no option forced one.
#pragma once

#include <cstdint>

namespace host {

// Hercules when the BIOS is in monochrome text mode 7, EGA when an EGA-class
// BIOS answers its information call (a VGA does too, and is used as an EGA),
// CGA otherwise. Never fails.
uint16_t detect_adapter();

}  // namespace host
