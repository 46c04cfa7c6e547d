#include "host/screen/planes/scroll.h"

#include "host/base/host_state.h"
#include "host/base/screen_geometry.h"
#include "host/screen/planes/plane_bytes.h"
#include "host/screen/screen_state.h"
#include "host/screen/text/cursor.h"

namespace host {

namespace {

constexpr int16_t kLastRow = kTextRows - 1;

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

}  // namespace

void scroll_text_window() {
  HostData& h = state();
  int16_t row = on_screen(h.screen.text_window_bottom);
  hide_cursor();
  if (h.screen.page_mode != 0x00) {
    row = on_screen(h.screen.text_window_top);
  } else {
    TextWindowRows w;
    if (text_window_rows(h.screen, w)) {
      scroll_in_planes(h, w);
      // Before the first service 10 the adapter is still in the mode the
      // host found: the line of no adapter leaves it as it is.
      ops(h).scroll_text_window(h, w, h.screen.smooth_scroll != 0x00);
    }
  }
  set_cursor(int8_t(row), h.screen.cursor_column);
  show_cursor();
}

void clear_text_window() {
  HostData& h = state();
  TextWindowRows w;
  const bool has_rows = text_window_rows(h.screen, w);
  if (has_rows) clear_in_planes(h, w.start(), uint16_t(w.end() - w.start()));
  hide_cursor();
  if (has_rows) ops(h).clear_text_window(h, w);
  set_cursor(int8_t(on_screen(h.screen.text_window_top)), 1);
  show_cursor();
}

}  // namespace host
