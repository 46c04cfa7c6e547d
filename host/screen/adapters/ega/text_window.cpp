// The text window in the EGA's planes, moved through the latches: one read
// loads the four planes' bytes of an address into the latches, and with the
// bit mask at 0x00 the write stores the latches, so all planes move at once.
#include "host/base/host_state.h"
#include "host/base/screen_geometry.h"
#include "host/screen/adapters/ega/backend.h"
#include "host/screen/adapters/ega/registers.h"
#include "host/screen/adapters/video_memory.h"
#include "sys/machine.h"

namespace host {

namespace {

constexpr uint8_t kAllPlanes = 0x0F;

sys::FarPtr ega(uint16_t offset) {
  return sys::far_ptr(kEgaSegment, offset);
}

// A block move in video memory reads and writes byte by byte, ascending, so
// it is a latch copy once the registers are set for one.
void latch_copy(uint16_t to, uint16_t from, uint16_t count) {
  set_graphics_register(api::kGcBitMask, 0x00);
  set_graphics_register(api::kGcReadMapSelect, 1);
  sys::copy_far(ega(to), ega(from), count);
}

// With set/reset enabled on every plane and all bits let through, whatever is
// written becomes the fill colour. The bytes are read and written in place.
void fill_lines(uint16_t from, uint16_t count, uint8_t fill) {
  set_graphics_register(api::kGcReadMapSelect, 0);
  set_graphics_register(api::kGcSetReset, fill);
  set_graphics_register(api::kGcEnableSetReset, kAllPlanes);
  set_graphics_register(api::kGcBitMask, 0xFF);
  sys::copy_far(ega(from), ega(from), count);
}

// `fill` is the adapter colour of what the scroll uncovers.
void scroll(const TextWindowRows& w, uint8_t fill, bool smooth) {
  const uint16_t start = w.start();
  const uint16_t end = w.end();
  if (!smooth) {
    const uint16_t last = w.last_row_start();
    latch_copy(start, uint16_t(start + kBytesPerRow), uint16_t(last - start));
    fill_lines(last, kBytesPerRow, fill);
  } else {
    for (uint8_t line = 0; line < kCellLines; ++line) {
      latch_copy(start, uint16_t(start + kBytesPerLine), uint16_t(end - start - kBytesPerLine));
      fill_lines(uint16_t(end - kBytesPerLine), kBytesPerLine, fill);
    }
  }
  set_graphics_register(api::kGcEnableSetReset, 0);
}

void clear(const TextWindowRows& w, uint8_t fill) {
  fill_lines(w.start(), uint16_t(w.end() - w.start()), fill);
  set_graphics_register(api::kGcEnableSetReset, 0);
}

}  // namespace

void ega_scroll_text_window(HostData& h, const TextWindowRows& w, bool smooth) {
  scroll(w, h.screen.mapped_bg, smooth);
}

void ega_clear_text_window(HostData& h, const TextWindowRows& w) {
  clear(w, h.screen.mapped_bg);
}

void ega_scroll_text_window_mono(HostData&, const TextWindowRows& w, bool smooth) {
  scroll(w, kEgaMonoBackground, smooth);
}

void ega_clear_text_window_mono(HostData&, const TextWindowRows& w) {
  clear(w, kEgaMonoBackground);
}

}  // namespace host
