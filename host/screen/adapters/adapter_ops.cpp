/*
 * Holds the table of adapter lines the host draws through, the do-nothing routines that stand in a
 * line's unset members, and two BIOS calls that the lines can name.
 */
#include "host/screen/adapters/adapter_ops.h"

#include "api/bios_video.h"
#include "host/base/bios_video.h"
#include "host/base/host_state.h"
#include "host/screen/adapters/cga/backend.h"
#include "host/screen/adapters/ega/backend.h"
#include "host/screen/adapters/hercules/backend.h"
#include "host/screen/planes/clear_cells.h"

namespace host {

void no_adapter_pixel(uint16_t, uint16_t, uint8_t) {}

void no_adapter_group(uint8_t, uint8_t, uint8_t, uint16_t) {}

void no_adapter_clear_cells(uint8_t column, uint8_t row, uint8_t width, uint8_t height) {
  CellRect rect;
  // A rectangle that cell_rect refuses clears nothing.
  if (cell_rect(column, row, width, height, rect)) clear_cells_in_planes(state(), rect);
}

void no_adapter_scroll_text_window(HostData&, const TextWindowRows&, bool) {}

void no_adapter_clear_text_window(HostData&, const TextWindowRows&) {}

void no_border(uint8_t) {}

void no_palette_select(uint8_t, uint8_t) {}

void no_colour_set_up(HostData&) {}

void set_border_colour(uint8_t colour) {
  sys::Regs r;
  r.ah() = api::kVideoPaletteRegisters;
  r.al() = api::kSetBorderColour;
  r.bh() = kEgaPaletteTable[colour];
  bios_video(r);
}

void set_bios_graphics_mode(uint16_t adapter) {
  sys::Regs r;
  r.ah() = api::kVideoSetMode;
  r.al() = uint8_t(adapter);
  video_interrupt(r);
}

// The order must be that of AdapterBackend, whose numbers index the table; the empty first line
// takes the member defaults, so kNoBackend draws nothing on the adapter.
constexpr AdapterOps kAdapterTable[kBackendCount] = {
    {}, kCgaOps, kCgaMonoOps, kEgaOps, kEgaMonoOps, kHerculesOps,
};

}  // namespace host
