// A program's DOS environment, in the segment that its PSP names
// (api/psp.h): strings NAME=value, each ended by a zero byte.
#pragma once

#include <cstdint>

namespace api {

enum class EnvironmentLookup : uint8_t {
  kFound,
  kMissing,  // no such variable, or no environment at all
  kTooLong,  // its value does not fit the capacity
};

// Copies the value of the variable `name` (matched exactly) into `to`, with
// its terminating zero, when it fits `capacity` bytes.
EnvironmentLookup environment_value(const char* name, char* to, uint16_t capacity);

}  // namespace api
