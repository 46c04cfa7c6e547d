// put_char: the state machine that takes the MO5 text stream one byte at a
// time, the normal state's control codes and the accent sequences.
#include "host/screen/text/char_output.h"

#include "api/mouse.h"
#include "host/base/host_state.h"
#include "host/base/mouse_call.h"
#include "host/base/screen_geometry.h"
#include "host/screen/planes/scroll.h"
#include "host/screen/text/accent_table.h"
#include "host/screen/text/cursor.h"
#include "host/screen/text/draw_glyph.h"
#include "host/screen/text/escape_sequence.h"
#include "host/screen/text/position_sequence.h"
#include "host/sound/speaker.h"
#include "sys/machine.h"

namespace host {

namespace {

constexpr uint8_t kFirstPrintable = 0x20;

enum ControlCode : uint8_t {
  kBell = 0x07,
  kLeft = 0x08,
  kRight = 0x09,
  kLineFeed = 0x0A,
  kUp = 0x0B,
  kClearTextWindow = 0x0C,
  kCarriageReturn = 0x0D,
  kCursorOn = 0x11,
  kCursorOff = 0x14,
  kAccent = 0x16,
  kClearToEndOfLine = 0x18,
  kEscape = 0x1B,
  kHome = 0x1E,
  kPosition = 0x1F,
};

// Above the text window's top row the cursor wraps to its last row in page mode;
// otherwise it stays on the top row, since nothing scrolls down.
void wrap_up(ScreenState& s) {
  if (s.page_mode == 0xFF) {
    s.cursor_row = int8_t(s.text_window_bottom);
  } else {
    s.cursor_row = int8_t(s.cursor_row + 1);
  }
}

void move_down(ScreenState& s) {
  s.cursor_row = int8_t(s.cursor_row + 1);
  if (s.cursor_row > s.text_window_bottom) scroll_text_window();
}

// Drawn with the current size and colours; page mode keeps the spaces of
// the last column from scrolling the text window.
void clear_to_end_of_line(HostData& h) {
  ScreenState& s = h.screen;
  const int8_t row = s.cursor_row;
  const int8_t column = s.cursor_column;
  const uint8_t page_mode = s.page_mode;
  s.page_mode = 0xFF;
  for (int16_t n = int16_t(kTextColumns + 1 - column); n > 0; --n) draw_glyph(h, ' ');
  s.cursor_row = row;
  s.cursor_column = column;
  s.page_mode = page_mode;
}

// The cursor was hidden by the normal handler's hide_cursor only if it was
// on: switched on here, it is hidden once more, and the pointer shown once,
// so that the handler's closing show_cursor draws it in its final place.
void switch_cursor_on(const ScreenState& s) {
  if (s.cursor_enabled != 0x00) return;
  cursor_on();
  hide_cursor();
  // The pointer's half of show_cursor alone.
  mouse_function(api::kMouseShowPointer);
}

void control_code(HostData& h, uint8_t code) {
  ScreenState& s = h.screen;
  switch (code) {
    case kBell:
      beep();
      break;
    case kLeft:
      s.cursor_column = int8_t(s.cursor_column - 1);
      if (s.cursor_column > 0) break;
      s.cursor_column = int8_t(kTextColumns);
      s.cursor_row = int8_t(s.cursor_row - 1);
      if (s.cursor_row < s.text_window_top) wrap_up(s);
      break;
    case kRight:
      s.cursor_column = int8_t(s.cursor_column + 1);
      if (s.cursor_column <= kTextColumns) break;
      s.cursor_column = 1;
      move_down(s);
      break;
    case kLineFeed:
      move_down(s);
      break;
    case kUp:
      s.cursor_row = int8_t(s.cursor_row - 1);
      if (s.cursor_row < s.text_window_top) wrap_up(s);
      break;
    case kClearTextWindow:
      clear_text_window();
      break;
    case kCarriageReturn:
      s.cursor_column = 1;
      break;
    case kCursorOn:
      switch_cursor_on(s);
      break;
    case kCursorOff:
      cursor_off();
      break;
    case kAccent:
      h.output.state = kAccentOutput;
      break;
    case kClearToEndOfLine:
      clear_to_end_of_line(h);
      break;
    case kEscape:
      h.output.state = kEscapeOutput;
      break;
    case kHome:
      s.cursor_column = 1;
      s.cursor_row = int8_t(s.text_window_top);
      break;
    case kPosition:
      h.output.state = kPositionOutput;
      break;
    default:
      break;
  }
}

void normal_byte(HostData& h, uint8_t byte) {
  hide_cursor();
  if (byte >= kFirstPrintable) {
    draw_glyph(h, byte);
  } else {
    control_code(h, byte);
  }
  set_cursor(h.screen.cursor_row, h.screen.cursor_column);
  show_cursor();
}

// A letter that is not an accent, or a pair the font has no glyph for, is
// dropped with the sequence.
void accent_byte(HostData& h, uint8_t byte) {
  OutputState& o = h.output;
  if (o.pending_accent == 0) {
    if (is_accent_letter(byte)) {
      o.pending_accent = byte;
    } else {
      o.state = kNormalOutput;
    }
    return;
  }
  const uint8_t code = accented_glyph(uint8_t(o.pending_accent), byte);
  o.state = kNormalOutput;
  o.pending_accent = 0;
  if (code == 0) return;
  hide_cursor();
  draw_glyph(h, code);
  set_cursor(h.screen.cursor_row, h.screen.cursor_column);
  show_cursor();
}

}  // namespace

void put_char(uint8_t byte) {
  HostData& h = state();
  switch (h.output.state) {
    case kAccentOutput:
      accent_byte(h, byte);
      break;
    case kPositionOutput:
      position_byte(h, byte);
      break;
    case kEscapeOutput:
      escape_byte(h, byte);
      break;
    default:
      normal_byte(h, byte);
      break;
  }
}

void reset_output_state() {
  state().output.state = kNormalOutput;
}

void service_put_char(sys::Regs& frame) {
  put_char(frame.al());
}

}  // namespace host
