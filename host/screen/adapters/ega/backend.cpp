#include "host/screen/adapters/ega/backend.h"

#include "host/base/host_state.h"
#include "host/base/screen_geometry.h"
#include "host/screen/adapters/ega/registers.h"
#include "host/screen/adapters/video_memory.h"
#include "host/screen/planes/clear_cells.h"
#include "sys/machine.h"

namespace host {

namespace {

constexpr uint8_t kAllPlanes = 0xFF;

// Set/reset supplies the planes in which fg and bg agree (their common bit
// for all eight pixels); the others take the CPU's byte. Colours above 15
// have bits the four-plane registers do not hold.
inline void set_up_two_colours(uint8_t fg, uint8_t bg) {
  select_map_mask();
  set_graphics_register(api::kGcDataRotate, api::kGcReplace);
  set_graphics_register(api::kGcMode, api::kGcWriteMode0);
  set_graphics_register(api::kGcEnableSetReset, uint8_t(~(fg ^ bg)));
  set_graphics_register(api::kGcSetReset, uint8_t(fg & bg));
  set_graphics_register(api::kGcBitMask, 0xFF);
}

void clear_cells_in(HostData& h, uint8_t column, uint8_t row, uint8_t width, uint8_t height,
                    uint8_t fg, uint8_t bg) {
  CellRect rect;
  if (!cell_rect(column, row, width, height, rect)) return;
  clear_cells_in_planes(h, rect);
  set_up_two_colours(fg, bg);
  // The first write clears the planes that differ and gives the others the
  // common bit; the second sets the planes where only the background has a 1.
  const auto background_only = uint8_t(bg & ~fg);
  for (uint16_t line = 0, at = rect.first; line < rect.lines; ++line, at += kBytesPerLine) {
    for (uint16_t group = 0; group < rect.width; ++group) {
      const sys::FarPtr address = sys::far_ptr(kEgaSegment, uint16_t(at + group));
      set_map_mask(kAllPlanes);
      sys::poke8(address, 0x00);
      set_map_mask(background_only);
      sys::poke8(address, 0xFF);
    }
  }
  set_graphics_register(api::kGcSetReset, 0);
  set_graphics_register(api::kGcEnableSetReset, 0);
  set_map_mask(kAllPlanes);
}

}  // namespace

// Offsets beyond the planes are not drawn: they would reach the EGA's memory
// beyond the 8000 bytes that mode 0Dh shows of each plane.
void ega_draw_group(uint8_t forme, uint8_t fg, uint8_t bg, uint16_t offset) {
  if (offset >= kPlaneSize) return;
  const sys::FarPtr address = sys::far_ptr(kEgaSegment, offset);
  set_up_two_colours(fg, bg);
  set_map_mask(kAllPlanes);
  sys::poke8(address, forme);
  // The planes with foreground bit 0 and background bit 1 want the inverse.
  set_map_mask(uint8_t(~fg & bg));
  sys::poke8(address, uint8_t(~forme));
  set_graphics_register(api::kGcEnableSetReset, 0);
  set_map_mask(kAllPlanes);
}

void ega_draw_group_mono(uint8_t forme, uint8_t, uint8_t, uint16_t offset) {
  ega_draw_group(forme, kEgaMonoForeground, kEgaMonoBackground, offset);
}

// The read loads the latches, so that the pixels the bit mask keeps out are
// written back as they were. Points off the screen are not drawn.
void ega_plot_pixel(uint16_t x, uint16_t y, uint8_t colour) {
  if (x >= kScreenWidth || y >= kScreenHeight) return;
  const sys::FarPtr address = sys::far_ptr(kEgaSegment, uint16_t(y * kBytesPerLine + x / 8));
  set_graphics_register(api::kGcBitMask, uint8_t(0x80 >> (x & 7)));
  if (colour != 0xFF) {
    // Write mode 2: the byte written is a colour number for the masked pixels.
    set_graphics_register(api::kGcMode, api::kGcWriteMode2);
    (void)sys::peek8(address);
    sys::poke8(address, colour);
    set_graphics_register(api::kGcMode, api::kGcWriteMode0);
  } else {
    // 0xFF exclusive-ored with the latches inverts the pixel in every plane.
    set_graphics_register(api::kGcDataRotate, api::kGcExclusiveOr);
    (void)sys::peek8(address);
    sys::poke8(address, 0xFF);
    set_graphics_register(api::kGcDataRotate, api::kGcReplace);
  }
  set_graphics_register(api::kGcBitMask, 0xFF);
}

void ega_clear_cells(uint8_t column, uint8_t row, uint8_t width, uint8_t height) {
  HostData& h = state();
  clear_cells_in(h, column, row, width, height, h.screen.mapped_fg, h.screen.mapped_bg);
}

void ega_clear_cells_mono(uint8_t column, uint8_t row, uint8_t width, uint8_t height) {
  clear_cells_in(state(), column, row, width, height, kEgaMonoForeground, kEgaMonoBackground);
}

}  // namespace host
