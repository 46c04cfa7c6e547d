/*
 * Draws the answer boxes, marks or inverts one, and finds the box under a pixel. All share one
 * placement in 8-pixel cells, so the picture and the pen test agree. No state is kept: the caller
 * remembers the marked box and takes its mark off before marking another.
 */
#include "client/arithmetic/answer_boxes.h"

#include "client/arithmetic/screen_text.h"
#include "client/module_kit/module.h"

namespace client {

namespace {

// Colours that CGA shows apart too (MO5 colours 4, 8 and 12 are its black).
constexpr int16_t kFrameColour = 5;
constexpr int16_t kNumberColour = 7;
constexpr int16_t kMarkColour = 2;

uint8_t column_of(uint8_t box) {
  return uint8_t(kFirstBoxColumn + box * kBoxPitch);
}

CellRect cells_of(uint8_t box) {
  return CellRect{column_of(box), kBoxRow, kBoxWidth, kBoxHeight};
}

}  // namespace

void draw_boxes(const Question& q) {
  for (uint8_t box = 0; box < kBoxes; ++box) {
    // The number's groups take the number's colour, and keep it inverted.
    text_colours(kNumberColour, kBlack, kKeep);
    clear_cells(cells_of(box));
    const int16_t x0 = int16_t(column_of(box) * 8), y0 = kBoxRow * 8;
    graphics_colour(kFrameColour);
    draw_rectangle(x0, y0, int16_t(x0 + kBoxWidth * 8 - 1), int16_t(y0 + kBoxHeight * 8 - 1));
    char digits[4];
    number_digits(q.answers[box], digits);
    const uint8_t width = uint8_t(2 * shown_length(digits));
    text_colours(kNumberColour, kBlack, kKeep);
    text_size(1, 1);
    // Centred in the box: 20 takes 4 cells and starts 2 in, 100 takes 6 and starts 1 in.
    text_at(uint8_t(column_of(box) + (kBoxWidth - width) / 2), uint8_t(kBoxRow + 2), kKeep);
    print_text(digits);
    text_size(0, 0);
  }
}

// Two pixels outside the frame: for box 0, x from 6 to 73 round 8 to 71.
void mark_box(uint8_t box, bool on) {
  const int16_t x0 = int16_t(column_of(box) * 8 - 2), y0 = int16_t(kBoxRow * 8 - 2);
  graphics_colour(on ? kMarkColour : background(kBlack));
  draw_rectangle(x0, y0, int16_t(x0 + kBoxWidth * 8 + 3), int16_t(y0 + kBoxHeight * 8 + 3));
}

void invert_box(uint8_t box) {
  invert_cells(cells_of(box));
}

int8_t box_at(int16_t x, int16_t y) {
  if (y < kBoxRow * 8 || y >= (kBoxRow + kBoxHeight) * 8) return -1;
  for (uint8_t box = 0; box < kBoxes; ++box) {
    const int16_t left = int16_t(column_of(box) * 8);
    if (x >= left && x < left + kBoxWidth * 8) return int8_t(box);
  }
  return -1;
}

void clear_boxes() {
  text_colours(kNumberColour, kBlack, kKeep);
  // Rows 10 to 15, one beyond the boxes each way, because the marks reach two pixels outside.
  clear_cells(CellRect{0, uint8_t(kBoxRow - 1), api::kMo5Columns, uint8_t(kBoxHeight + 2)});
}

}  // namespace client
