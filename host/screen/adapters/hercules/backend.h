// The Hercules routines (720 x 348, one bit per pixel): the emulated screen
// doubled in width and shown on three Hercules lines per two emulated lines.
// Colours are ignored: a 1 bit is a lit pixel, a 0 bit a dark one.
#pragma once

#include <cstdint>

namespace host {

void hercules_plot_pixel(uint16_t x, uint16_t y, uint8_t colour);
void hercules_draw_group(uint8_t forme, uint8_t fg, uint8_t bg, uint16_t offset);
void hercules_clear_cells(uint8_t column, uint8_t row, uint8_t width, uint8_t height);

}  // namespace host
