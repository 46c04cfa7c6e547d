// The numbers 1 to 20 that the light pen points at: two rows of ten, each
// number in a slot of four cells, wide enough for a child's pen.
#pragma once

#include <cstdint>

#include "client/module_kit/module.h"

namespace client {

constexpr uint8_t kLargestNumber = 20;
constexpr uint8_t kNumberRow = 21;  // 1..10; 11..20 on the row below
constexpr uint8_t kSlotWidth = 4;
constexpr uint8_t kSlotsPerRow = 10;

// Both rows drawn in `colour` on black.
void draw_numbers(int16_t colour);
// The number whose slot holds the pixel, or 0.
uint8_t number_at(int16_t x, int16_t y);
// The slot of number n (1..20) inverted; twice gives it back.
void invert_number(uint8_t n);
// n (0..99) as its digits, without the spaces print_number adds.
void print_digits(uint8_t n);

}  // namespace client
