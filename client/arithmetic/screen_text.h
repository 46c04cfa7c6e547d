// Text of the arithmetic quiz: lines centred on the screen, in normal or
// double size, and numbers as digits.
#pragma once

#include <cstdint>

namespace client {

// How many cells of normal width MO5 text takes: an accent sequence (0x16,
// accent, letter) is one.
uint8_t shown_length(const char* text);

// `text` centred on `row` (for double size, the lower of its two rows).
void print_centred(const char* text, uint8_t row, bool double_size);

// The digits of n, 0 to 255, with their zero byte, into `out` (4 bytes).
void number_digits(uint8_t n, char* out);

}  // namespace client
