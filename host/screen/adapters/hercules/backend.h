// The Hercules routines (720 x 348, one bit per pixel): the emulated screen
// doubled in width and shown on three Hercules lines per two emulated lines.
// Colours are ignored: a 1 bit is a lit pixel, a 0 bit a dark one.
#pragma once

#include <cstdint>

#include "host/screen/adapters/adapter_ops.h"

namespace host {

// Pixels, groups and cells (backend.cpp).
void hercules_plot_pixel(uint16_t x, uint16_t y, uint8_t colour);
void hercules_draw_group(uint8_t forme, uint8_t fg, uint8_t bg, uint16_t offset);
void hercules_clear_cells(uint8_t column, uint8_t row, uint8_t width, uint8_t height);

// The text window (text_window.cpp); what it uncovers is always dark.
void hercules_scroll_text_window(HostData& h, const TextWindowRows& w, bool smooth);
void hercules_clear_text_window(HostData& h, const TextWindowRows& w);

// The graphics mode, which the card's BIOS does not know (graphics_mode.cpp).
void hercules_set_graphics_mode(uint16_t adapter);

inline constexpr AdapterOps kHerculesOps = {
    .plot_pixel = hercules_plot_pixel,
    .draw_overlay_byte = hercules_draw_group,
    .clear_cells = hercules_clear_cells,
    .draw_byte = hercules_draw_group,
    .scroll_text_window = hercules_scroll_text_window,
    .clear_text_window = hercules_clear_text_window,
    .set_graphics_mode = hercules_set_graphics_mode,
    .set_up_colours = no_colour_set_up,
    .set_border = no_border,
    .select_palette = no_palette_select,
    .shows_colours = false,
    .records_colours = false,
    .monochrome_foreground = 7,
    .white = 15,
};

}  // namespace host
