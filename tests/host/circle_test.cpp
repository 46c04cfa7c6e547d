// Service 34, the circle: the pixels it sets, against the MO5's step rule
// put in other terms; its smallest radii; its clipping to the screen; the
// graphics position, which it keeps; the character pen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "graphics_rig.h"
#include "tests/support/case_name.h"
#include "tests/support/text_rig.h"

namespace host_test {
namespace {

// The circle as the MO5 traces it, in 64-bit integers and square roots: from
// (r, 0) the point steps away from the centre's line (y) while the two
// candidate points lie on average inside the circle, sqrt(V) + sqrt(H) <= 2r,
// or while 4r^2 - V - H is not positive; otherwise towards the centre (x).
// Each point of the first quadrant stands for its four mirror images.
Pixels traced(int xc, int yc, int r) {
  Pixels p;
  int64_t d = int64_t(r) * r;
  int64_t u = r, v = 0;
  do {
    for (const int sx : {1, -1}) {
      for (const int sy : {1, -1}) p.insert({int(xc + sx * u), int(yc + sy * v)});
    }
    const int64_t h = d - 2 * u + 1, vv = d + 2 * v + 1;
    const int64_t e = 4 * int64_t(r) * r - vv - h;
    if (e <= 0 || std::sqrt(double(vv)) + std::sqrt(double(h)) <= 2.0 * r) {
      d = vv;
      ++v;
    } else {
      d = h;
      --u;
    }
  } while (u >= 0 && v <= r);
  return p;
}

Pixels shifted(const Pixels& pixels, int dx, int dy) {
  Pixels p;
  for (const Pixel& px : pixels) {
    const Pixel moved{px.first + dx, px.second + dy};
    if (on_screen(moved)) p.insert(moved);
  }
  return p;
}

class CircleTest : public GraphicsRig, public ::testing::WithParamInterface<AdapterSetup> {};

TEST_P(CircleTest, SetsThePixelsOfTheStepRule) {
  run_graphics(GetParam(), {}, [&](pc::Machine& m) {
    for (const int r : {2, 3, 5, 8, 20, 45, 90, 99}) {
      SCOPED_TRACE("radius " + std::to_string(r));
      clear_screen();
      draw_circle(160, 100, uint16_t(r));
      const Pixels got = set_pixels(host_record(m));
      const Pixels want = traced(160, 100, r);
      EXPECT_EQ(got, want) << "got " << describe(got) << "\nwant " << describe(want);
      // A circle indeed: every pixel within a pixel of the radius.
      for (const Pixel& p : got) {
        const double distance = std::hypot(p.first - 160, p.second - 100);
        EXPECT_LT(std::abs(distance - r), 1.0) << p.first << "," << p.second;
      }
    }
  });
}

// Radius 0 draws the centre four times, so that exclusive-or leaves it as
// it was and finds it set; radius 1 the two points beside the centre and
// the four diagonal ones.
TEST_P(CircleTest, RadiusZeroAndOne) {
  run_graphics(GetParam(), {}, [&](pc::Machine& m) {
    draw_circle(50, 60, 0);
    EXPECT_EQ(set_pixels(host_record(m)), (Pixels{{50, 60}}));
    set_pen(0x80);
    take_collision();
    draw_circle(50, 60, 0);
    EXPECT_EQ(set_pixels(host_record(m)), (Pixels{{50, 60}}));
    EXPECT_EQ(take_collision(), 0x80 >> (50 % 8));
    draw_circle(50, 60, 0);  // inverted four times from set, as from clear
    EXPECT_EQ(set_pixels(host_record(m)), (Pixels{{50, 60}}));
    set_pen(3);
    draw_circle(100, 100, 1);
    EXPECT_EQ(
        set_pixels(host_record(m)),
        (Pixels{{50, 60}, {99, 100}, {101, 100}, {99, 99}, {101, 99}, {99, 101}, {101, 101}}));
  });
}

// Only the visible points are drawn: those of the same circle drawn in the
// middle of the screen, moved. The graphics position stays where it was.
TEST_P(CircleTest, PartlyOffTheScreenDrawsItsVisiblePointsAndKeepsThePosition) {
  struct Case {
    int xc, yc, r;
  };
  const Case cases[] = {
      {10, 10, 30}, {-20, 100, 40}, {300, 190, 25}, {160, -60, 90}, {330, 50, 15}};
  run_graphics(GetParam(), {}, [&](pc::Machine& m) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.xc) + "," + std::to_string(c.yc) + " r " + std::to_string(c.r));
      clear_screen();
      draw_circle(160, 100, uint16_t(c.r));
      const Pixels middle = set_pixels(host_record(m));
      clear_screen();
      set_position(123, 45);
      draw_circle(uint16_t(c.xc), uint16_t(c.yc), uint16_t(c.r));
      EXPECT_EQ(set_pixels(host_record(m)), shifted(middle, c.xc - 160, c.yc - 100));
      EXPECT_EQ(position(), Pixel(123, 45));
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Adapters, CircleTest, ::testing::Values(kEga, kCga, kHercules),
                         test_support::CaseName());

// With the pen character set the circle prints it in the cells whose column
// and row are the pixels it would set, clipped with the pixel bounds; cells
// off the grid are left out.
TEST_F(GraphicsRig, PenCharacterCircleUsesCells) {
  run_graphics(kEga, {}, [&](pc::Machine& m) {
    draw_circle(20, 12, 6);
    const Pixels cells = set_pixels(host_record(m));
    clear_screen();
    draw_circle(20, 12, 4);
    const Pixels corner = shifted(set_pixels(host_record(m)), 18, -10);
    clear_screen();
    set_pen_char('o');
    set_position(7, 8);
    draw_circle(20, 12, 6);
    draw_circle(38, 2, 4);  // partly right of column 40 and above row 0
    const host::HostData& h = host_record(m);
    for (int row = 0; row < 25; ++row) {
      for (int column = 1; column <= 40; ++column) {
        const bool printed = cells.count({column, row}) != 0 || corner.count({column, row}) != 0;
        EXPECT_EQ(cell_glyph(h, row, column), printed ? font_glyph('o') : kBlank)
            << "row " << row << ", column " << column;
      }
    }
    EXPECT_EQ(position(), Pixel(7, 8));
  });
}

}  // namespace
}  // namespace host_test
