// The CGA routines (BIOS mode 4, four colours): groups written straight into
// the two banks at B800, pixels through the BIOS.
#pragma once

#include <cstdint>

namespace host {

void cga_plot_pixel(uint16_t x, uint16_t y, uint8_t colour);
void cga_draw_group(uint8_t forme, uint8_t fg, uint8_t bg, uint16_t offset);
void cga_draw_group_recorded(uint8_t forme, uint8_t fg, uint8_t bg, uint16_t offset);
void cga_clear_cells(uint8_t column, uint8_t row, uint8_t width, uint8_t height);

// The monochrome set: the colours given are replaced by 3 on 0.
void cga_draw_group_mono(uint8_t forme, uint8_t fg, uint8_t bg, uint16_t offset);
void cga_draw_group_recorded_mono(uint8_t forme, uint8_t fg, uint8_t bg, uint16_t offset);
void cga_clear_cells_mono(uint8_t column, uint8_t row, uint8_t width, uint8_t height);

}  // namespace host
