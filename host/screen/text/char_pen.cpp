#include "host/screen/text/char_pen.h"

#include "host/base/host_state.h"
#include "host/base/screen_geometry.h"
#include "host/screen/text/char_output.h"
#include "host/screen/text/cursor.h"

namespace host {

// A cell outside the 40 x 25 grid is refused: the text cursor stays where it
// is and nothing is printed, so that a line or circle running off the grid
// neither wraps the cursor into other rows nor scrolls the text window. The
// graphics position moves there all the same, as for any point.
void character_point(HostData& h, int32_t column, int32_t row) {
  ScreenState& s = h.screen;
  s.graphic_x = int16_t(column);
  s.graphic_y = uint16_t(row);
  if (column < 1 || column > kTextColumns || row < 0 || row >= kTextRows) return;
  set_cursor(int8_t(row), int8_t(column));
  put_char(s.pen_char);
}

void service_pen_character(sys::Regs& frame) {
  character_point(state(), int16_t(frame.si), frame.cl());
}

}  // namespace host
