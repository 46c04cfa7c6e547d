// Numbers as the client writes them.
#pragma once

#include <cstdint>

namespace client {

// Sign, at most five digits and a space.
constexpr uint8_t kNumberTextBytes = 7;

// The number format of the client's texts: a sign character (a space for
// zero and positive numbers, '-' for negative ones), the decimal digits,
// then one space; 53 is " 53 ", -2 is "-2 ". Returns the length.
uint8_t format_number(int16_t number, char* out);

// Plain decimal text: '-' for a negative number, then the digits. Returns
// the length.
uint8_t format_decimal(int16_t number, char* out);

}  // namespace client
