#include "host/screen/planes/scroll.h"

#include "host/base/host_options.h"
#include "host/base/host_state.h"
#include "host/base/screen_geometry.h"
#include "host/screen/adapters/text_window_video.h"
#include "host/screen/planes/plane_bytes.h"
#include "host/screen/screen_state.h"
#include "host/screen/text/cursor.h"

namespace host {

namespace {

constexpr int16_t kLastRow = kTextRows - 1;

constexpr uint8_t kMonoForeground = 3;

int16_t on_screen(int16_t row) {
  if (row < 0) return 0;
  return row > kLastRow ? kLastRow : row;
}

// A text window reaching beyond rows 0..24 is cut to the screen, and one
// whose top lies below its bottom has no rows: nothing outside the planes,
// the colour record and the text window's video memory is ever written. The byte range
// follows from the rows, so it always covers whole rows of the screen.
bool text_window_rows(const ScreenState& s, TextWindowRows& w) {
  const int16_t top = on_screen(s.text_window_top);
  const int16_t bottom = on_screen(s.text_window_bottom);
  if (s.text_window_top > kLastRow || s.text_window_bottom < 0 || top > bottom) return false;
  w.top = uint16_t(top);
  w.bottom = uint16_t(bottom);
  return true;
}

bool monochrome(const HostData& h) {
  return h.shell.options.monochrome != 0;
}

// What a scroll or a clear uncovers shows this adapter colour.
uint8_t fill_colour(const HostData& h) {
  return monochrome(h) ? 0 : h.screen.mapped_bg;
}

uint8_t record_pair(const HostData& h, uint8_t fill) {
  return uint8_t((monochrome(h) ? kMonoForeground : h.screen.mapped_fg) << 4 | fill);
}

void clear_in_planes(HostData& h, uint16_t from, uint16_t count) {
  fill_bytes(&h.planes.forme[from], 0, count);
  fill_bytes(&h.planes.couleur[from], h.screen.attribute, count);
}

void scroll_in_planes(HostData& h, const TextWindowRows& w) {
  const uint16_t start = w.start();
  const uint16_t last = w.last_row_start();
  const auto moved = uint16_t(last - start);
  move_bytes_down(&h.planes.forme[start], &h.planes.forme[start + kBytesPerRow], moved);
  move_bytes_down(&h.planes.couleur[start], &h.planes.couleur[start + kBytesPerRow], moved);
  clear_in_planes(h, last, kBytesPerRow);
}

// Before the first service 10 the adapter is still in the mode the host
// found: the planes change, the adapter does not.
void scroll_on_adapter(HostData& h, const TextWindowRows& w, uint8_t fill) {
  if (!adapter_chosen(h.backend)) return;
  const bool smooth = h.screen.smooth_scroll != 0x00;
  switch (h.shell.options.adapter) {
    case kCga:
      cga_scroll_text_window(h, w, fill, record_pair(h, fill), smooth);
      break;
    case kEga:
      ega_scroll_text_window(w, fill, smooth);
      break;
    case kHercules:
      hercules_scroll_text_window(w, smooth);
      break;
    default:
      break;
  }
}

void clear_on_adapter(HostData& h, const TextWindowRows& w, uint8_t fill) {
  if (!adapter_chosen(h.backend)) return;
  switch (h.shell.options.adapter) {
    case kCga:
      cga_clear_text_window(h, w, fill, record_pair(h, fill));
      break;
    case kEga:
      ega_clear_text_window(w, fill);
      break;
    case kHercules:
      hercules_clear_text_window(w);
      break;
    default:
      break;
  }
}

}  // namespace

void scroll_text_window() {
  HostData& h = state();
  const uint8_t fill = fill_colour(h);
  int16_t row = on_screen(h.screen.text_window_bottom);
  hide_cursor();
  if (h.screen.page_mode != 0x00) {
    row = on_screen(h.screen.text_window_top);
  } else {
    TextWindowRows w;
    if (text_window_rows(h.screen, w)) {
      scroll_in_planes(h, w);
      scroll_on_adapter(h, w, fill);
    }
  }
  set_cursor(int8_t(row), h.screen.cursor_column);
  show_cursor();
}

void clear_text_window() {
  HostData& h = state();
  const uint8_t fill = fill_colour(h);
  TextWindowRows w;
  const bool has_rows = text_window_rows(h.screen, w);
  if (has_rows) clear_in_planes(h, w.start(), uint16_t(w.end() - w.start()));
  hide_cursor();
  if (has_rows) clear_on_adapter(h, w, fill);
  set_cursor(int8_t(on_screen(h.screen.text_window_top)), 1);
  show_cursor();
}

}  // namespace host
