// A software interrupt from a test's program, as a client makes one: the
// function in AH, the other registers as given, the registers as it returns
// them.
#pragma once

#include <cstdint>

#include "sys/machine.h"

namespace test_support {

inline sys::Regs call_int(uint8_t vector, uint8_t ah, sys::Regs r = {}) {
  r.ah() = ah;
  sys::int86(vector, r);
  return r;
}

}  // namespace test_support
