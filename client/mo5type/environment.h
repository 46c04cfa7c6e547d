// The program's DOS environment, in the segment that its PSP names
// (api/psp.h).
#pragma once

#include <cstdint>

namespace mo5type {

// Copies the value of the variable `name` (matched exactly) into `to`, with
// its terminating zero. False when there is no such variable, or when its
// value does not fit `capacity` bytes.
bool environment_value(const char* name, char* to, uint16_t capacity);

}  // namespace mo5type
