// The CGA routines (BIOS mode 4, four colours): groups written straight into
// the two banks at B800, pixels through the BIOS.
#pragma once

#include <cstdint>

#include "host/screen/adapters/adapter_ops.h"

namespace host {

// The monochrome set (/NB): the colours given are replaced by these.
constexpr uint8_t kCgaMonoForeground = 3;
constexpr uint8_t kCgaMonoBackground = 0;

// Pixels, groups and cells (backend.cpp).
void cga_plot_pixel(uint16_t x, uint16_t y, uint8_t colour);
void cga_draw_group(uint8_t forme, uint8_t fg, uint8_t bg, uint16_t offset);
void cga_draw_group_recorded(uint8_t forme, uint8_t fg, uint8_t bg, uint16_t offset);
void cga_clear_cells(uint8_t column, uint8_t row, uint8_t width, uint8_t height);
void cga_draw_group_mono(uint8_t forme, uint8_t fg, uint8_t bg, uint16_t offset);
void cga_draw_group_recorded_mono(uint8_t forme, uint8_t fg, uint8_t bg, uint16_t offset);
void cga_clear_cells_mono(uint8_t column, uint8_t row, uint8_t width, uint8_t height);

// The text window (text_window.cpp).
void cga_scroll_text_window(HostData& h, const TextWindowRows& w, bool smooth);
void cga_clear_text_window(HostData& h, const TextWindowRows& w);
void cga_scroll_text_window_mono(HostData& h, const TextWindowRows& w, bool smooth);
void cga_clear_text_window_mono(HostData& h, const TextWindowRows& w);

// The colours (colours.cpp). Service 10: MO5 colours 0..3 on adapter colours
// 0, 2, 1, 3, and so on round the four, with the background and the palette
// the client starts with.
void cga_set_up_colours(HostData& h);
void cga_select_palette(uint8_t id, uint8_t value);

inline constexpr AdapterOps kCgaOps = {
    .plot_pixel = cga_plot_pixel,
    .draw_overlay_byte = cga_draw_group,
    .clear_cells = cga_clear_cells,
    .draw_byte = cga_draw_group_recorded,
    .scroll_text_window = cga_scroll_text_window,
    .clear_text_window = cga_clear_text_window,
    .set_graphics_mode = set_bios_graphics_mode,
    .set_up_colours = cga_set_up_colours,
    .set_border = no_border,
    .select_palette = cga_select_palette,
    .shows_colours = true,
    .records_colours = true,
    .monochrome_foreground = kCgaMonoForeground,
    .white = 3,
};

// The monochrome set: the same adapter, its drawing routines those that
// replace the colours.
inline constexpr AdapterOps kCgaMonoOps = [] {
  AdapterOps line = kCgaOps;
  line.draw_overlay_byte = cga_draw_group_mono;
  line.clear_cells = cga_clear_cells_mono;
  line.draw_byte = cga_draw_group_recorded_mono;
  line.scroll_text_window = cga_scroll_text_window_mono;
  line.clear_text_window = cga_clear_text_window_mono;
  return line;
}();

}  // namespace host
