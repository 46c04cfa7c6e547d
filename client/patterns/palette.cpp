#include "client/patterns/palette.h"

#include "client/module_kit/module.h"
#include "client/patterns/looks.h"

namespace client {

namespace {

constexpr int16_t kDigitColour = 7;
constexpr int16_t kFinishColour = 6;
constexpr uint8_t kFirstSwatchColumn = 2;
constexpr uint8_t kSwatchPitch = 4;
constexpr uint8_t kFinishColumn = 32;
constexpr uint8_t kFinishWidth = 6;

}  // namespace

// The colours 1..6 from the left, the eraser (0) after them.
uint8_t swatch_column(uint8_t look) {
  const uint8_t slot = look == kEmptyLook ? kColourLooks : uint8_t(look - 1);
  return uint8_t(kFirstSwatchColumn + kSwatchPitch * slot);
}

// The mark is the two cells inverted (service 33) rather than printed in
// inverse video: on CGA the inverse escape leaves the text colours swapped
// for the next foreground escape, which would then take a substitute colour.
void show_choice(uint8_t look, bool chosen) {
  text_colours(kDigitColour, 0, kKeep);
  text_at(swatch_column(look), kDigitRow, kKeep);
  const uint8_t digit[2] = {uint8_t('0' + look), ' '};
  print_bytes(digit, 2);
  if (chosen) invert_cells(CellRect{swatch_column(look), kDigitRow, 2, 1});
}

void draw_palette(uint8_t chosen) {
  for (uint8_t look = 0; look < kLookCount; ++look) {
    draw_look(look, swatch_column(look), kSwatchRow);
    show_choice(look, look == chosen);
  }
  text_colours(kFinishColour, 0, kKeep);
  text_at(kFinishColumn, kSwatchRow, kKeep);
  print_text(" FINI ");
  invert_cells(CellRect{kFinishColumn, kSwatchRow, kFinishWidth, 1});
  text_at(kFinishColumn, uint8_t(kSwatchRow + 1), kKeep);
  print_text("Entr\026Bee");
}

int16_t palette_look_at(int16_t x, int16_t y) {
  const int16_t row = int16_t(y / 8), column = int16_t(x / 8);
  if (row < kSwatchRow || row > kDigitRow) return -1;
  for (uint8_t look = 0; look < kLookCount; ++look) {
    const uint8_t first = swatch_column(look);
    if (column == first || column == first + 1) return look;
  }
  return -1;
}

bool on_finish_box(int16_t x, int16_t y) {
  const int16_t row = int16_t(y / 8), column = int16_t(x / 8);
  return row >= kSwatchRow && row <= kSwatchRow + 1 && column >= kFinishColumn &&
         column < kFinishColumn + kFinishWidth;
}

}  // namespace client
