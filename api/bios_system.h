// The AT BIOS's system services (INT 15h): the one the programs use.
#pragma once

#include <cstdint>

namespace api {

enum SystemFunction : uint8_t {
  // Waits CX:DX microseconds with interrupts enabled; carry set when the BIOS
  // has no such wait (a PC or XT) or one is already under way.
  kSystemWait = 0x86,
};

}  // namespace api
