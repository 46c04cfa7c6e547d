#include "host/screen/graphics/draw_point.h"

#include "host/base/host_state.h"
#include "host/base/screen_geometry.h"
#include "host/screen/graphics/apply_pen.h"
#include "host/screen/text/char_pen.h"
#include "host/screen/text/cursor.h"

namespace host {

bool pixel_on_screen(int32_t x, int32_t y) {
  return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight;
}

// A pixel off the screen is clipped: the planes hold no place for it (its
// offset would name a group of another line, or the host's own bytes after
// the planes). The graphics position moves there all the same, as for any
// point.
void draw_point(HostData& h, const AdapterOps& adapter, int32_t x, int32_t y) {
  ScreenState& s = h.screen;
  s.graphic_x = int16_t(x);
  s.graphic_y = uint16_t(y);
  if (s.pen_char != 0) {
    character_point(h, x, y);
    return;
  }
  if (!pixel_on_screen(x, y)) return;
  apply_pen(h, adapter, uint8_t(0x80 >> (x & 7)), uint16_t(y * kBytesPerLine + x / 8), uint16_t(x),
            uint16_t(y));
}

// Coordinates are signed words: x the whole of SI; y is CL, so 0..255.
void service_draw_point(sys::Regs& frame) {
  hide_cursor();
  HostData& h = state();
  draw_point(h, adapter_of(h), int16_t(frame.si), frame.cl());
  show_cursor();
}

}  // namespace host
