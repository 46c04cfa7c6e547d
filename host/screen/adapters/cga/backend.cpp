#include "host/screen/adapters/cga/backend.h"

#include "api/bios_video.h"
#include "host/base/bios_video.h"
#include "host/base/doubled_bits.h"
#include "host/base/host_state.h"
#include "host/base/screen_geometry.h"
#include "host/screen/adapters/video_memory.h"
#include "host/screen/planes/clear_cells.h"
#include "host/screen/planes/plane_bytes.h"
#include "sys/machine.h"

namespace host {

namespace {

// A CGA pixel has two bits: a colour above 3 would spill into its
// neighbours, so only its low two bits are used (and recorded).
constexpr uint8_t two_bits(uint8_t colour) {
  return colour & 3;
}

// The colour repeated in all eight two-bit pixels of a group.
constexpr uint16_t repeated(uint8_t colour) {
  return uint16_t(colour * 0x5555u);
}

uint16_t group_pattern(uint8_t forme, uint8_t fg, uint8_t bg) {
  const uint16_t ones = kDoubledBits.of[forme];
  return uint16_t((ones & repeated(fg)) | (~ones & repeated(bg)));
}

void show_group(uint8_t forme, uint8_t fg, uint8_t bg, uint16_t offset) {
  sys::poke16(sys::far_ptr(kCgaSegment, cga_group_address(offset)),
              leftmost_first(group_pattern(forme, fg, bg)));
}

void clear_cells_in(HostData& h, uint8_t column, uint8_t row, uint8_t width, uint8_t height,
                    uint8_t fg, uint8_t bg) {
  CellRect rect;
  if (!cell_rect(column, row, width, height, rect)) return;
  clear_cells_in_planes(h, rect);
  fg = two_bits(fg);
  bg = two_bits(bg);
  const auto pair = uint8_t(fg << 4 | bg);
  for (uint16_t line = 0, at = rect.first; line < rect.lines; ++line, at += kBytesPerLine) {
    fill_bytes(&h.cga_record[at], pair, rect.width);
  }
  // A cell row is four lines in each bank; both banks take the same bytes.
  const uint8_t fill = uint8_t(repeated(bg));
  const uint16_t bytes = uint16_t(2 * rect.width);
  uint16_t address = cga_group_address(rect.first);
  for (uint16_t pair_of_lines = 0; pair_of_lines < rect.lines / 2; ++pair_of_lines) {
    sys::fill8(sys::far_ptr(kCgaSegment, address), fill, bytes);
    sys::fill8(sys::far_ptr(kCgaSegment, uint16_t(address + kCgaOddBank)), fill, bytes);
    address = uint16_t(address + kCgaBytesPerLine);
  }
}

}  // namespace

// Offsets beyond the planes are not drawn: the address would leave the CGA's
// memory and the index the colour record.
void cga_draw_group(uint8_t forme, uint8_t fg, uint8_t bg, uint16_t offset) {
  if (offset >= kPlaneSize) return;
  show_group(forme, two_bits(fg), two_bits(bg), offset);
}

void cga_draw_group_recorded(uint8_t forme, uint8_t fg, uint8_t bg, uint16_t offset) {
  if (offset >= kPlaneSize) return;
  fg = two_bits(fg);
  bg = two_bits(bg);
  state().cga_record[offset] = uint8_t(fg << 4 | bg);
  show_group(forme, fg, bg, offset);
}

void cga_draw_group_mono(uint8_t forme, uint8_t, uint8_t, uint16_t offset) {
  cga_draw_group(forme, kCgaMonoForeground, kCgaMonoBackground, offset);
}

void cga_draw_group_recorded_mono(uint8_t forme, uint8_t, uint8_t, uint16_t offset) {
  cga_draw_group_recorded(forme, kCgaMonoForeground, kCgaMonoBackground, offset);
}

// Bit 7 of the colour (0xFF inverts) makes the BIOS exclusive-or the pixel
// with the low bits. Points off the screen are not passed on.
void cga_plot_pixel(uint16_t x, uint16_t y, uint8_t colour) {
  if (x >= kScreenWidth || y >= kScreenHeight) return;
  sys::Regs r;
  r.ah() = api::kVideoWritePixel;
  r.al() = colour;
  r.bh() = 0;
  r.cx = x;
  r.dx = y;
  bios_video(r);
}

void cga_clear_cells(uint8_t column, uint8_t row, uint8_t width, uint8_t height) {
  HostData& h = state();
  clear_cells_in(h, column, row, width, height, h.screen.mapped_fg, h.screen.mapped_bg);
}

void cga_clear_cells_mono(uint8_t column, uint8_t row, uint8_t width, uint8_t height) {
  clear_cells_in(state(), column, row, width, height, kCgaMonoForeground, kCgaMonoBackground);
}

}  // namespace host
