#include "host/screen/adapters/hercules/backend.h"

#include "host/base/doubled_bits.h"
#include "host/base/host_state.h"
#include "host/base/screen_geometry.h"
#include "host/screen/adapters/video_memory.h"
#include "host/screen/planes/clear_cells.h"
#include "sys/machine.h"

namespace host {

namespace {

bool shown_twice(uint16_t y) {
  return (y & 1) == 0;
}

void set_pixels(uint16_t address, uint8_t mask, bool invert) {
  const sys::FarPtr at = sys::far_ptr(kHerculesSegment, address);
  const uint8_t old = sys::peek8(at);
  sys::poke8(at, invert ? uint8_t(old ^ mask) : uint8_t(old | mask));
}

}  // namespace

// Offsets beyond the planes are not drawn: their lines would lie below the
// picture, in the memory of graphics page 1.
void hercules_draw_group(uint8_t forme, uint8_t, uint8_t, uint16_t offset) {
  if (offset >= kPlaneSize) return;
  const uint16_t y = offset / kBytesPerLine;
  const uint16_t line = hercules_line(y);
  const uint16_t column = offset % kBytesPerLine;
  const uint16_t pattern = leftmost_first(kDoubledBits.of[forme]);
  sys::poke16(sys::far_ptr(kHerculesSegment, hercules_group_address(line, column)), pattern);
  if (shown_twice(y)) {
    sys::poke16(sys::far_ptr(kHerculesSegment, hercules_group_address(uint16_t(line + 1), column)),
                pattern);
  }
}

// Any colour but 0xFF lights the pixel: a monochrome screen has no other way
// to show it. Points off the screen are not drawn.
void hercules_plot_pixel(uint16_t x, uint16_t y, uint8_t colour) {
  if (x >= kScreenWidth || y >= kScreenHeight) return;
  const uint16_t byte = uint16_t(kHerculesFirstByte + 2 * (x / 8) + ((x & 7) >= 4 ? 1 : 0));
  const auto mask = uint8_t(0xC0 >> (2 * (x & 3)));
  const bool invert = colour == 0xFF;
  const uint16_t line = hercules_line(y);
  set_pixels(uint16_t(hercules_line_start(line) + byte), mask, invert);
  if (shown_twice(y))
    set_pixels(uint16_t(hercules_line_start(uint16_t(line + 1)) + byte), mask, invert);
}

void hercules_clear_cells(uint8_t column, uint8_t row, uint8_t width, uint8_t height) {
  CellRect rect;
  if (!cell_rect(column, row, width, height, rect)) return;
  clear_cells_in_planes(state(), rect);
  const uint16_t bytes = uint16_t(2 * rect.width);
  for (uint16_t y = rect.top_line; y < rect.top_line + rect.lines; ++y) {
    const uint16_t line = hercules_line(y);
    sys::fill8(sys::far_ptr(kHerculesSegment, hercules_group_address(line, rect.column)), 0, bytes);
    if (shown_twice(y)) {
      sys::fill8(
          sys::far_ptr(kHerculesSegment, hercules_group_address(uint16_t(line + 1), rect.column)),
          0, bytes);
    }
  }
}

}  // namespace host
