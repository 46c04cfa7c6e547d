#include "host/screen/graphics/line.h"

#include "host/base/host_state.h"
#include "host/base/screen_geometry.h"
#include "host/screen/graphics/apply_pen.h"
#include "host/screen/graphics/draw_point.h"
#include "host/screen/text/cursor.h"

namespace host {

namespace {

int32_t sign_of(int32_t d) {
  return d < 0 ? -1 : 1;
}
int32_t magnitude(int32_t d) {
  return d < 0 ? -d : d;
}

// Pixels a mod 8 .. 7 of a's group, and 0 .. b mod 8 of b's.
uint8_t from_pixel(int32_t a) {
  return uint8_t(2 * (0x80 >> (a & 7)) - 1);
}
uint8_t to_pixel(int32_t b) {
  return uint8_t(~((0x80 >> (b & 7)) - 1));
}

// Pixels a .. b of line y, both included, one apply_pen per group. The run
// is cut to the screen: what lies off it has no place in the planes.
void horizontal_run(HostData& h, int32_t a, int32_t b, int32_t y) {
  if (y < 0 || y >= kScreenHeight) return;
  if (a < 0) a = 0;
  if (b >= kScreenWidth) b = kScreenWidth - 1;
  if (a > b) return;
  const AdapterOps& adapter = adapter_of(h);
  const auto line = uint16_t(y * kBytesPerLine);
  const auto first = uint16_t(line + a / 8);
  const auto last = uint16_t(line + b / 8);
  if (first == last) {
    apply_pen(h, adapter, uint8_t(from_pixel(a) & to_pixel(b)), first, 0, 0);
    return;
  }
  apply_pen(h, adapter, from_pixel(a), first, 0, 0);
  for (uint16_t group = uint16_t(first + 1); group < last; ++group) {
    apply_pen(h, adapter, 0xFF, group, 0, 0);
  }
  apply_pen(h, adapter, to_pixel(b), last, 0, 0);
}

// The points of a stepped line. Drawn as groups (without the character pen
// and without /B), consecutive points in one group go through apply_pen
// together: a line never comes back to a pixel or a group it has left, so
// the planes, collision and the adapter end as after one apply_pen per
// point, with a draw_byte per group instead of per pixel.
class LinePoints {
 public:
  explicit LinePoints(HostData& h)
      : h_(h),
        adapter_(adapter_of(h)),
        grouped_(h.screen.pen_char == 0 && h.shell.options.no_bleed == 0x00) {}

  void add(int32_t x, int32_t y) {
    if (!grouped_) {
      draw_point(h_, adapter_, x, y);
      return;
    }
    if (!pixel_on_screen(x, y)) return;
    const auto offset = uint16_t(y * kBytesPerLine + x / 8);
    if (mask_ != 0 && offset != offset_) flush();
    offset_ = offset;
    mask_ = uint8_t(mask_ | 0x80 >> (x & 7));
  }

  // The graphics position at the line's end, as its last point left it.
  void end_at(int32_t x2, int32_t y2) {
    if (!grouped_) return;
    flush();
    h_.screen.graphic_x = int16_t(x2);
    h_.screen.graphic_y = uint16_t(y2);
  }

 private:
  void flush() {
    if (mask_ != 0) apply_pen(h_, adapter_, mask_, offset_, 0, 0);
    mask_ = 0;
  }

  HostData& h_;
  const AdapterOps& adapter_;
  const bool grouped_;
  uint16_t offset_ = 0;
  uint8_t mask_ = 0;
};

// One point per step along the longer axis, the start point itself left
// out; the error term decides the steps along the shorter one.
void stepped_line(HostData& h, int32_t x, int32_t y, int32_t x2, int32_t y2) {
  const int32_t sx = sign_of(x2 - x);
  const int32_t sy = sign_of(y2 - y);
  const int32_t dx = magnitude(x2 - x);
  const int32_t dy = magnitude(y2 - y);
  LinePoints points(h);
  if (dx > dy) {
    int32_t err = -(dx / 2);
    while (x != x2) {
      x += sx;
      err += dy;
      if (err >= 0) {
        y += sy;
        err -= dx;
      }
      points.add(x, y);
    }
  } else {
    int32_t err = -(dy / 2);
    while (y != y2) {
      y += sy;
      err += dx;
      if (err >= 0) {
        x += sx;
        err -= dy;
      }
      points.add(x, y);
    }
  }
  points.end_at(x2, y2);
}

}  // namespace

// The ends are signed words, the graphics position's y too, which the
// screen state keeps as a plain word. The differences are taken in 32 bits,
// so that a line between ends more than 32767 apart runs the way its ends
// lie rather than wrapping round; its points off the screen are clipped one
// by one, which keeps the pixels it does draw those of the whole line.
void service_draw_line(sys::Regs& frame) {
  HostData& h = state();
  ScreenState& s = h.screen;
  hide_cursor();
  const int32_t x1 = s.graphic_x;
  const int32_t y1 = int16_t(s.graphic_y);
  const int32_t x2 = int16_t(frame.si);
  const int32_t y2 = frame.cl();
  if (y1 == y2 && s.pen_char == 0 && h.shell.options.no_bleed == 0x00) {
    horizontal_run(h, x1 < x2 ? x1 : x2, x1 < x2 ? x2 : x1, y1);
    s.graphic_x = int16_t(x2);
  } else {
    stepped_line(h, x1, y1, x2, y2);
  }
  show_cursor();
}

}  // namespace host
