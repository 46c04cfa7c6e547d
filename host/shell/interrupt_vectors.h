// Interrupt vectors read and set through DOS (functions 35h and 25h), as a
// DOS program must so that DOS keeps track of them.
#pragma once

#include <cstdint>

#include "sys/regs.h"

namespace host {

sys::FarPtr get_vector(uint8_t vector);
void set_vector(uint8_t vector, sys::FarPtr handler);

}  // namespace host
