#include "host/screen/text/position_sequence.h"

#include "host/base/host_state.h"
#include "host/screen/text/cursor.h"

namespace host {

namespace {

enum Kind : uint8_t {
  kTextWindowBottom = 0x10,
  kTextWindowTop = 0x20,
  kNothing = 0x30,
};

// A text window row given as two decimal digits, the tens in the first byte.
int16_t decimal_row(uint8_t a, uint8_t b) {
  return int16_t((a & 0x0F) * 10 + (b & 0x0F));
}

}  // namespace

// A first byte of 0 leaves the sequence waiting for its first byte still.
// Rows and columns are not checked: a row up to 63 and a column up to 63, or
// a text window row up to 165, are stored as they come.
void position_byte(HostData& h, uint8_t b) {
  OutputState& o = h.output;
  if (o.position_first == 0) {
    o.position_first = b;
    return;
  }
  ScreenState& s = h.screen;
  const uint8_t a = o.position_first;
  switch (b & 0xF0) {
    case kTextWindowBottom:
      s.text_window_bottom = decimal_row(a, b);
      s.text_window_end = int16_t((s.text_window_bottom + 1) * kBytesPerRow);
      break;
    case kTextWindowTop:
      s.text_window_top = decimal_row(a, b);
      s.text_window_start = int16_t(s.text_window_top * kBytesPerRow);
      break;
    case kNothing:
      break;
    default:
      set_cursor(int8_t(a & 0x3F), int8_t(b & 0x3F));
      break;
  }
  o.position_first = 0;
  o.state = kNormalOutput;
}

}  // namespace host
