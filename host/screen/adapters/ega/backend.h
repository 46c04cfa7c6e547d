// The EGA routines (BIOS mode 0Dh, sixteen colours): groups and pixels
// written through the Graphics Controller into the four planes at A000.
//
// Every routine leaves the registers as the others expect them: Map Mask
// 0xFF, bit mask 0xFF, write mode 0, the replace function, set/reset off.
#pragma once

#include <cstdint>

namespace host {

void ega_plot_pixel(uint16_t x, uint16_t y, uint8_t colour);
void ega_draw_group(uint8_t forme, uint8_t fg, uint8_t bg, uint16_t offset);
void ega_clear_cells(uint8_t column, uint8_t row, uint8_t width, uint8_t height);

// The monochrome set: the colours given are replaced by 7 on 0.
void ega_draw_group_mono(uint8_t forme, uint8_t fg, uint8_t bg, uint16_t offset);
void ega_clear_cells_mono(uint8_t column, uint8_t row, uint8_t width, uint8_t height);

}  // namespace host
