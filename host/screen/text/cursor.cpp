#include "host/screen/text/cursor.h"

#include "api/bios_video.h"
#include "api/mouse.h"
#include "host/base/bios_video.h"
#include "host/base/host_state.h"
#include "host/base/mouse_call.h"
#include "host/screen/planes/colours.h"
#include "sys/machine.h"

namespace host {

namespace {

constexpr uint8_t kTicksPerBlink = 4;
// The offset a cursor gets when its cell lies outside the screen.
constexpr uint16_t kNowhere = kPlaneSize;

// Before the first service 10 there are no adapter routines, and a cursor
// whose cell is off the screen has no group: nothing is drawn then.
void overlay(const HostData& h, uint8_t forme, uint16_t offset) {
  if (offset >= kPlaneSize) return;
  ops(h).draw_overlay_byte(forme, h.cursor.foreground, h.cursor.background, offset);
}

void draw_cursor(HostData& h) {
  const ScreenState& s = h.screen;
  CursorState& c = h.cursor;
  // Row, column and line come from the client (service 22, service 16, the
  // position sequences), so the sum can leave the screen in either direction.
  const int32_t at = int32_t(s.cursor_row) * kBytesPerRow + s.cursor_column +
                     int32_t(s.cursor_line) * kBytesPerLine - 1;
  c.pattern = 0xFF;
  if (at < 0 || at >= int32_t(kPlaneSize)) {
    c.offset = kNowhere;
    return;
  }
  c.offset = uint16_t(at);
  c.saved_forme = h.planes.forme[c.offset];
  const uint8_t pair = shown_colours(h, c.offset);
  c.foreground = uint8_t(pair >> 4);
  c.background = uint8_t(pair & 0x0F);
  overlay(h, 0xFF, c.offset);
}

void erase_cursor(const HostData& h) {
  overlay(h, h.cursor.saved_forme, h.cursor.offset);
}

}  // namespace

void cursor_on() {
  HostData& h = state();
  ScreenState& s = h.screen;
  if (s.cursor_enabled != 0x00) return;
  draw_cursor(h);
  s.cursor_enabled = 0xFF;
  s.cursor_hide_depth = 0;
}

void cursor_off() {
  HostData& h = state();
  ScreenState& s = h.screen;
  if (s.cursor_enabled == 0x00) return;
  s.cursor_enabled = 0x00;
  s.cursor_hide_depth = 1;
  erase_cursor(h);
}

void hide_cursor() {
  mouse_function(api::kMouseHidePointer);
  HostData& h = state();
  ScreenState& s = h.screen;
  if (s.cursor_enabled == 0x00) return;
  if (++s.cursor_hide_depth == 1) erase_cursor(h);
}

void show_cursor() {
  mouse_function(api::kMouseShowPointer);
  HostData& h = state();
  ScreenState& s = h.screen;
  if (s.cursor_enabled == 0x00) return;
  // The depth drops only after the drawing, so that a tick in between finds
  // the cursor still hidden.
  if (s.cursor_hide_depth == 1) draw_cursor(h);
  --s.cursor_hide_depth;
}

void toggle_cursor() {
  HostData& h = state();
  h.cursor.pattern = uint8_t(~h.cursor.pattern);
  overlay(h, h.cursor.pattern, h.cursor.offset);
}

void set_cursor(int8_t row, int8_t column) {
  hide_cursor();
  ScreenState& s = state().screen;
  s.cursor_row = row;
  s.cursor_column = column;
  sys::Regs r;
  r.ah() = api::kVideoSetCursorPosition;
  r.bh() = 0;
  r.dh() = uint8_t(row);
  r.dl() = uint8_t(column - 1);
  bios_video(r);
  show_cursor();
}

void cursor_blink_step() {
  HostData& h = state();
  if (h.screen.cursor_hide_depth != 0) return;
  if (++h.cursor.blink_counter < kTicksPerBlink) return;
  h.cursor.blink_counter = 0;
  toggle_cursor();
}

// Values above 7 are kept: the line then falls into a cell further down, as
// the offset arithmetic gives, and off the screen the cursor is not drawn.
void service_cursor_line(sys::Regs& frame) {
  hide_cursor();
  state().screen.cursor_line = frame.al();
  show_cursor();
}

}  // namespace host
