// The EGA routines (BIOS mode 0Dh, sixteen colours): groups and pixels
// written through the Graphics Controller into the four planes at A000.
//
// Every routine leaves the registers as the others expect them: Map Mask
// 0xFF, bit mask 0xFF, write mode 0, the replace function, set/reset off.
#pragma once

#include <cstdint>

#include "host/screen/adapters/adapter_ops.h"

namespace host {

// The EGA palette value of each MO5 colour: what service 10 loads into the
// palette registers and what the border takes. Colours 3 and 11 share 0x16.
inline constexpr uint8_t kEgaPaletteTable[16] = {0x00, 0x04, 0x02, 0x16, 0x01, 0x0D, 0x03, 0x17,
                                                 0x07, 0x14, 0x12, 0x16, 0x11, 0x15, 0x13, 0x06};

// The monochrome set (/NB): the colours given are replaced by these.
constexpr uint8_t kEgaMonoForeground = 7;
constexpr uint8_t kEgaMonoBackground = 0;

// Pixels, groups and cells (backend.cpp).
void ega_plot_pixel(uint16_t x, uint16_t y, uint8_t colour);
void ega_draw_group(uint8_t forme, uint8_t fg, uint8_t bg, uint16_t offset);
void ega_clear_cells(uint8_t column, uint8_t row, uint8_t width, uint8_t height);
void ega_draw_group_mono(uint8_t forme, uint8_t fg, uint8_t bg, uint16_t offset);
void ega_clear_cells_mono(uint8_t column, uint8_t row, uint8_t width, uint8_t height);

// The text window (text_window.cpp).
void ega_scroll_text_window(HostData& h, const TextWindowRows& w, bool smooth);
void ega_clear_text_window(HostData& h, const TextWindowRows& w);
void ega_scroll_text_window_mono(HostData& h, const TextWindowRows& w, bool smooth);
void ega_clear_text_window_mono(HostData& h, const TextWindowRows& w);

// The palette (palette.cpp). Service 10: MO5 colour c on adapter colour c,
// and each palette register loaded with the MO5 colour's EGA value.
void ega_set_up_colours(HostData& h);

inline constexpr AdapterOps kEgaOps = {
    .plot_pixel = ega_plot_pixel,
    .draw_overlay_byte = ega_draw_group,
    .clear_cells = ega_clear_cells,
    .draw_byte = ega_draw_group,
    .scroll_text_window = ega_scroll_text_window,
    .clear_text_window = ega_clear_text_window,
    .set_graphics_mode = set_bios_graphics_mode,
    .set_up_colours = ega_set_up_colours,
    .set_border = set_border_colour,
    .select_palette = no_palette_select,
    .shows_colours = true,
    .records_colours = false,
    .monochrome_foreground = kEgaMonoForeground,
    .white = 15,
};

// The monochrome set: the same adapter, its drawing routines those that
// replace the colours.
inline constexpr AdapterOps kEgaMonoOps = [] {
  AdapterOps line = kEgaOps;
  line.draw_overlay_byte = ega_draw_group_mono;
  line.clear_cells = ega_clear_cells_mono;
  line.draw_byte = ega_draw_group_mono;
  line.scroll_text_window = ega_scroll_text_window_mono;
  line.clear_text_window = ega_clear_text_window_mono;
  return line;
}();

}  // namespace host
