/*
 * Drawing and inverting take a number's cells from slot_of, while number_at reverses that layout
 * with its own arithmetic, so both must change together.
 */
#include "client/counting/number_row.h"

namespace client {

namespace {

CellRect slot_of(uint8_t n) {
  // n starts at 1; 0 would wrap to 255.
  const uint8_t i = uint8_t(n - 1);
  return CellRect{uint8_t(i % kSlotsPerRow * kSlotWidth), uint8_t(kNumberRow + i / kSlotsPerRow),
                  kSlotWidth, 1};
}

}  // namespace

void print_digits(uint8_t n) {
  if (n >= 10) print_char(uint8_t('0' + n / 10));
  print_char(uint8_t('0' + n % 10));
}

void draw_numbers(int16_t colour) {
  text_colours(colour, 0, kKeep);
  for (uint8_t n = 1; n <= kLargestNumber; ++n) {
    const CellRect s = slot_of(n);
    // Right-aligned on the slot's middle two cells.
    text_at(int16_t(s.column + (n < 10 ? 2 : 1)), s.row, kKeep);
    print_digits(n);
  }
}

uint8_t number_at(int16_t x, int16_t y) {
  if (x < 0 || x >= api::kMo5Columns * 8 || y < kNumberRow * 8) return 0;
  const int16_t row = int16_t(y / 8 - kNumberRow);
  if (row > 1) return 0;
  // Pixel (100, 180) gives row 1 and slot 3: 10 + 3 + 1 = 14.
  return uint8_t(row * kSlotsPerRow + x / 8 / kSlotWidth + 1);
}

void invert_number(uint8_t n) {
  // ask passes 0 for an answer above 20, which has no slot.
  if (n >= 1 && n <= kLargestNumber) invert_cells(slot_of(n));
}

}  // namespace client
