#include "host/screen/graphics/circle.h"

#include "host/base/host_state.h"
#include "host/screen/graphics/draw_point.h"
#include "host/screen/text/cursor.h"

namespace host {

namespace {

// Four points trace the four quadrants as mirror images of each other.
struct Quadrants {
  int32_t x[4];
  int32_t y[4];
};

// The MO5's values are 32-bit signed and its products keep their low 32
// bits: they are worked out on unsigned words, which wrap, and read back as
// signed.
int32_t low_32(uint32_t v) {
  return int32_t(v);
}

// Whether the next step goes in y, away from the centre's line, rather than
// in x, towards the centre; `towards` and `away` are the squared distances
// after either step (H and V). The step is in y when sqrt(V) + sqrt(H) <= 2r,
// the two candidates lying on average inside the circle; squared twice, that
// is E <= 0 or E * E >= 4V * H, with E = 4r^2 - V - H.
bool step_in_y(uint32_t four_r2, uint32_t towards, uint32_t away) {
  const int32_t e = low_32(four_r2 - away - towards);
  if (e <= 0) return true;
  return low_32(uint32_t(e) * uint32_t(e)) >= low_32(4 * away * towards);
}

}  // namespace

// The circle's points off the screen are clipped by draw_point(), as every
// point's are; in character mode draw_point() refuses the cells off the grid,
// which lies inside the pixel bounds. The radius is a signed word like the
// coordinates, and the points' coordinates are kept in 32 bits: a quadrant
// then never wraps round, and the loop ends after at most 2r + 2 steps
// whatever centre and radius the client gives (a negative radius draws the
// four first points, at xc + r and xc - r, and ends).
void service_draw_circle(sys::Regs& frame) {
  HostData& h = state();
  ScreenState& s = h.screen;
  hide_cursor();
  const int16_t saved_x = s.graphic_x;
  const uint16_t saved_y = s.graphic_y;
  const int32_t xc = int16_t(frame.si);
  const int32_t yc = int16_t(frame.cx);
  const int32_t r = int16_t(frame.bx);
  uint32_t d = uint32_t(r * r);
  const uint32_t four_r2 = d * 4;
  Quadrants p = {{xc + r, xc - r, xc + r, xc - r}, {yc, yc, yc, yc}};
  const AdapterOps& adapter = adapter_of(h);
  do {
    for (int i = 0; i < 4; ++i) draw_point(h, adapter, p.x[i], p.y[i]);
    const uint32_t u = uint32_t(p.x[0] - xc);
    const uint32_t v = uint32_t(p.y[0] - yc);
    const uint32_t towards = d - 2 * u + 1;
    const uint32_t away = d + 2 * v + 1;
    if (step_in_y(four_r2, towards, away)) {
      d = away;
      ++p.y[0];
      ++p.y[1];
      --p.y[2];
      --p.y[3];
    } else {
      d = towards;
      --p.x[0];
      ++p.x[1];
      --p.x[2];
      ++p.x[3];
    }
  } while (p.x[0] >= xc && p.y[0] <= yc + r);
  s.graphic_x = saved_x;
  s.graphic_y = saved_y;
  show_cursor();
}

}  // namespace host
