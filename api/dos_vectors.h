// Interrupt vectors set and read through DOS (functions 25h and 35h), as a
// DOS program must so that DOS keeps track of them.
#pragma once

#include <cstdint>

#include "sys/regs.h"

namespace api {

// Function 25h.
void dos_set_vector(uint8_t vector, sys::FarPtr handler);
// Function 35h: the handler's address, from ES:BX.
sys::FarPtr dos_get_vector(uint8_t vector);

}  // namespace api
