// What a DOS call gives back, and the call itself: INT 21h with a register
// set, which DOS answers with the carry flag clear and a result in AX, or
// set and a DOS error code (api/dos_errors.h) in AX.
#pragma once

#include <cstdint>

#include "sys/regs.h"

namespace api {

struct DosResult {
  uint16_t ax = 0;
  bool carry = false;

  constexpr bool ok() const { return !carry; }
  // The DOS error code; 0 when the call succeeded.
  constexpr uint16_t error() const { return carry ? ax : 0; }
  // The result (a handle, a byte count); 0 when the call failed.
  constexpr uint16_t value() const { return carry ? 0 : ax; }
};

// INT 21h with `regs`, which come back as DOS left them.
DosResult dos_call(sys::Regs& regs);

}  // namespace api
