// The palette row under the grids: a swatch of each look, the digit that
// picks it below it (the chosen one's in inverse video), and the "fini" box
// that the pen presses to have the copy checked.
#pragma once

#include <cstdint>

namespace client {

constexpr uint8_t kSwatchRow = 18;
constexpr uint8_t kDigitRow = 20;

// The text cell column of a look's swatch (2 cells wide).
uint8_t swatch_column(uint8_t look);

void draw_palette(uint8_t chosen);
// The digit under a look's swatch, marked as chosen or not.
void show_choice(uint8_t look, bool chosen);
// The look whose swatch or digit is under pixel x, y, or -1.
int16_t palette_look_at(int16_t x, int16_t y);
// Whether pixel x, y is on the "fini" box.
bool on_finish_box(int16_t x, int16_t y);

}  // namespace client
