// The text window in the CGA's two banks: a character row is four lines in
// each, 320 bytes, and row r starts at byte r x 320 of both.
#include "host/base/host_state.h"
#include "host/base/screen_geometry.h"
#include "host/screen/adapters/cga/backend.h"
#include "host/screen/adapters/video_memory.h"
#include "host/screen/planes/plane_bytes.h"
#include "sys/machine.h"

namespace host {

namespace {

constexpr uint16_t kBanks[2] = {0, kCgaOddBank};
constexpr uint16_t kLinesPerRowInBank = 4;

sys::FarPtr cga(uint16_t offset) {
  return sys::far_ptr(kCgaSegment, offset);
}

// Four two-bit pixels of the fill colour; colours above 3 keep their low
// bits, as the group routines do.
uint8_t fill_byte(uint8_t fill) {
  return uint8_t((fill & 3) * 0x55);
}

uint8_t two_bit_pair(uint8_t pair) {
  return uint8_t(pair & 0x33);
}

// One pixel line up, bank by bank: odd line k goes to even line k and even
// line k + 1 to odd line k, for every line pair k of the text window from the
// top; the last line then takes the fill. The line below the window is never
// read: below row 24 it would lie past the 100 lines of the bank.
void scroll_one_pixel_line(const TextWindowRows& w, uint8_t fill) {
  const uint16_t first = uint16_t(w.top * kLinesPerRowInBank);
  const uint16_t end = uint16_t((w.bottom + 1) * kLinesPerRowInBank);
  for (uint16_t k = first; k < end; ++k) {
    const auto even = uint16_t(k * kCgaBytesPerLine);
    const auto odd = uint16_t(kCgaOddBank + even);
    sys::copy_far(cga(even), cga(odd), kCgaBytesPerLine);
    if (k + 1 < end) {
      sys::copy_far(cga(odd), cga(uint16_t(even + kCgaBytesPerLine)), kCgaBytesPerLine);
    }
  }
  sys::fill8(cga(uint16_t(kCgaOddBank + (end - 1) * kCgaBytesPerLine)), fill, kCgaBytesPerLine);
}

// `fill` is the adapter colour of what the scroll uncovers, `record_pair`
// the colour record entry of every uncovered group.
void scroll(HostData& h, const TextWindowRows& w, uint8_t fill, uint8_t record_pair, bool smooth) {
  const uint16_t start = w.start();
  const uint16_t last = w.last_row_start();
  move_bytes_down(&h.cga_record[start], &h.cga_record[start + kBytesPerRow],
                  uint16_t(last - start));
  fill_bytes(&h.cga_record[last], two_bit_pair(record_pair), kBytesPerRow);
  const uint8_t byte = fill_byte(fill);
  if (!smooth) {
    for (const uint16_t bank : kBanks) {
      sys::copy_far(cga(uint16_t(bank + start)), cga(uint16_t(bank + start + kBytesPerRow)),
                    uint16_t(last - start));
      sys::fill8(cga(uint16_t(bank + last)), byte, kBytesPerRow);
    }
    return;
  }
  for (uint8_t line = 0; line < kCellLines; ++line) scroll_one_pixel_line(w, byte);
}

void clear(HostData& h, const TextWindowRows& w, uint8_t fill, uint8_t record_pair) {
  const uint16_t start = w.start();
  const auto count = uint16_t(w.end() - start);
  const uint8_t byte = fill_byte(fill);
  for (const uint16_t bank : kBanks) sys::fill8(cga(uint16_t(bank + start)), byte, count);
  fill_bytes(&h.cga_record[start], two_bit_pair(record_pair), count);
}

uint8_t pair(uint8_t fg, uint8_t bg) {
  return uint8_t(fg << 4 | bg);
}

}  // namespace

void cga_scroll_text_window(HostData& h, const TextWindowRows& w, bool smooth) {
  const ScreenState& s = h.screen;
  scroll(h, w, s.mapped_bg, pair(s.mapped_fg, s.mapped_bg), smooth);
}

void cga_clear_text_window(HostData& h, const TextWindowRows& w) {
  const ScreenState& s = h.screen;
  clear(h, w, s.mapped_bg, pair(s.mapped_fg, s.mapped_bg));
}

void cga_scroll_text_window_mono(HostData& h, const TextWindowRows& w, bool smooth) {
  scroll(h, w, kCgaMonoBackground, pair(kCgaMonoForeground, kCgaMonoBackground), smooth);
}

void cga_clear_text_window_mono(HostData& h, const TextWindowRows& w) {
  clear(h, w, kCgaMonoBackground, pair(kCgaMonoForeground, kCgaMonoBackground));
}

}  // namespace host
