// Service 12, the line from the graphics position: the pixels it sets, one
// by one, with the horizontal fast path and with the stepping; its end as
// the new graphics position; lines that leave the screen; the character pen.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>

#include "graphics_rig.h"
#include "tests/support/case_name.h"
#include "tests/support/text_rig.h"

namespace host_test {
namespace {

using test_support::PrintTo;

int64_t floor_div(int64_t a, int64_t b) {
  return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

// The line's pixels in closed form, all of them, off the screen too. A line
// steps one pixel along its longer axis at a time from the start point,
// which it leaves out; after k steps the shorter axis has moved
// floor((k * short - floor(long / 2)) / long) + 1 pixels: the error term
// starts at -floor(long / 2) and stays in [-long, 0).
Pixels stepped(int x1, int y1, int x2, int y2) {
  const int64_t sx = x2 < x1 ? -1 : 1, sy = y2 < y1 ? -1 : 1;
  const int64_t dx = (x2 - x1) * sx, dy = (y2 - y1) * sy;
  Pixels p;
  const bool along_x = dx > dy;
  const int64_t longer = along_x ? dx : dy, shorter = along_x ? dy : dx;
  for (int64_t k = 1; k <= longer; ++k) {
    const int64_t moved = floor_div(k * shorter - longer / 2, longer) + 1;
    if (along_x) {
      p.insert({int(x1 + sx * k), int(y1 + sy * moved)});
    } else {
      p.insert({int(x1 + sx * moved), int(y1 + sy * k)});
    }
  }
  return p;
}

Pixels on_screen_only(const Pixels& all) {
  Pixels p;
  for (const Pixel& px : all) {
    if (on_screen(px)) p.insert(px);
  }
  return p;
}

Pixels run_of(int a, int b, int y) {
  Pixels p;
  for (int x = a; x <= b; ++x) p.insert({x, y});
  return p;
}

struct LineCase {
  const char* name;
  int x1, y1;  // the graphics position
  int x2, y2;  // service 12's SI and CL
  bool no_bleed;
  Pixels pixels;  // what the forme plane then holds
};

const LineCase kLines[] = {
    // Both ends of a horizontal run, across groups and within one.
    {"horizontal_3_to_12", 3, 5, 12, 5, false, run_of(3, 12, 5)},
    {"horizontal_12_to_3", 12, 5, 3, 5, false, run_of(3, 12, 5)},
    {"horizontal_within_a_group", 2, 9, 5, 9, false, run_of(2, 5, 9)},
    {"horizontal_group_to_group", 8, 9, 23, 9, false, run_of(8, 23, 9)},
    {"zero_length_draws_its_pixel", 7, 7, 7, 7, false, {{7, 7}}},
    // With /B the fast path is off: the start point is left out.
    {"zero_length_with_b_draws_nothing", 7, 7, 7, 7, true, {}},
    {"horizontal_with_b_leaves_out_its_start", 3, 5, 12, 5, true, run_of(4, 12, 5)},
    {"diagonal_0_0_to_3_3", 0, 0, 3, 3, false, {{1, 1}, {2, 2}, {3, 3}}},
    {"shallow_0_0_to_7_2",
     0,
     0,
     7,
     2,
     false,
     {{1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}, {7, 2}}},
    {"shallow_7_2_to_0_0",
     7,
     2,
     0,
     0,
     false,
     {{6, 2}, {5, 1}, {4, 1}, {3, 1}, {2, 0}, {1, 0}, {0, 0}}},
    {"steep_0_0_to_2_7",
     0,
     0,
     2,
     7,
     false,
     {{0, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 5}, {2, 6}, {2, 7}}},
    {"vertical_5_0_to_5_3", 5, 0, 5, 3, false, {{5, 1}, {5, 2}, {5, 3}}},
    // Across the whole screen.
    {"diagonal_down_right", 0, 0, 319, 199, false, stepped(0, 0, 319, 199)},
    {"diagonal_up_left", 319, 199, 0, 0, false, stepped(319, 199, 0, 0)},
    {"diagonal_down_left", 319, 0, 0, 199, false, stepped(319, 0, 0, 199)},
    {"diagonal_with_b", 0, 199, 319, 0, true, stepped(0, 199, 319, 0)},
    {"vertical_full", 100, 0, 100, 199, false, stepped(100, 0, 100, 199)},
    {"horizontal_full", 0, 100, 319, 100, false, run_of(0, 319, 100)},
    // Off the screen: the pixels on it are those of the whole line.
    {"through_the_screen", -100, -50, 400, 250, false,
     on_screen_only(stepped(-100, -50, 400, 250))},
    {"from_far_left_to_far_right", -32767, 0, 32767, 199, false,
     on_screen_only(stepped(-32767, 0, 32767, 199))},
    {"from_far_right_below_to_far_left", 32767, 255, -32767, 0, false,
     on_screen_only(stepped(32767, 255, -32767, 0))},
    {"steep_from_far_above", 10, -32767, 200, 150, false,
     on_screen_only(stepped(10, -32767, 200, 150))},
    {"horizontal_from_far_left_to_far_right", -32767, 100, 32767, 100, false, run_of(0, 319, 100)},
    {"horizontal_right_of_the_screen", 320, 50, 32767, 50, false, {}},
    {"horizontal_below_the_screen", 0, 220, 319, 220, false, {}},
};

class LineTest : public GraphicsRig,
                 public ::testing::WithParamInterface<std::tuple<AdapterSetup, LineCase>> {};

// The forme plane holds exactly the line's pixels, the picture shows them
// in the foreground, and the graphics position is the line's end.
TEST_P(LineTest, SetsItsPixelsAndEndsAtItsEnd) {
  const auto& [setup, c] = GetParam();
  std::vector<std::string> options;
  if (c.no_bleed) options.push_back("/B");
  run_graphics(setup, options, [&](pc::Machine& m) {
    print({0x14});  // no text cursor over the picture
    set_position(int16_t(c.x1), int16_t(c.y1));
    draw_line_to(uint16_t(c.x2), uint8_t(c.y2));
    const Pixels got = set_pixels(host_record(m));
    EXPECT_EQ(got, c.pixels) << "got " << describe(got) << "\nwant " << describe(c.pixels);
    EXPECT_EQ(position(), Pixel(c.x2, c.y2));
    const pc::Picture p = picture_of(m);
    int wrong = 0;
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) {
        const uint8_t want =
            c.pixels.count({x, y}) != 0 ? (setup.screen == Screen::kHercules ? 1 : 3) : 0;
        if (shown_colour(m, p, setup.screen, x, y) != want && ++wrong < 5) {
          ADD_FAILURE() << "pixel " << x << "," << y << " shows "
                        << int(shown_colour(m, p, setup.screen, x, y));
        }
      }
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Lines, LineTest,
                         ::testing::Combine(::testing::Values(kEga, kCga, kHercules),
                                            ::testing::ValuesIn(kLines)),
                         test_support::CaseName());

class XorLineTest : public GraphicsRig, public ::testing::WithParamInterface<AdapterSetup> {};

// An exclusive-or line over a drawing inverts exactly its own pixels,
// collects in collision the bit of each pixel it found set, and drawn again
// puts the screen back as it was.
TEST_P(XorLineTest, InvertsItsPixelsAndCollides) {
  run_graphics(GetParam(), {}, [&](pc::Machine& m) {
    print({0x14});
    set_pen(5);
    draw_circle(160, 100, 60);
    const Pixels drawing = set_pixels(host_record(m));
    const pc::Picture before = picture_of(m);
    set_pen(0x80);
    take_collision();
    for (const auto& [x1, y1, x2, y2] : {std::tuple{10, 95, 310, 120}, std::tuple{90, 20, 240, 190},
                                         std::tuple{300, 100, 20, 99}}) {
      SCOPED_TRACE(std::to_string(x1) + "," + std::to_string(y1));
      const Pixels line = stepped(x1, y1, x2, y2);
      Pixels want = drawing;
      uint8_t collision = 0;
      for (const Pixel& p : line) {
        if (want.erase(p) == 0) {
          want.insert(p);
        } else {
          collision = uint8_t(collision | 0x80 >> (p.first % 8));
        }
      }
      set_position(int16_t(x1), int16_t(y1));
      draw_line_to(uint16_t(x2), uint8_t(y2));
      EXPECT_EQ(set_pixels(host_record(m)), want);
      EXPECT_EQ(take_collision(), collision);
      set_position(int16_t(x1), int16_t(y1));
      draw_line_to(uint16_t(x2), uint8_t(y2));
      EXPECT_EQ(set_pixels(host_record(m)), drawing);
      take_collision();
      EXPECT_TRUE(picture_of(m).pixels == before.pixels);
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Adapters, XorLineTest, ::testing::Values(kEga, kCga, kHercules),
                         test_support::CaseName());

struct PenLineCase {
  const char* name;
  int x1, y1, x2, y2;
  std::vector<std::pair<int, int>> cells;  // column, row of each '*'
  int cursor_row, cursor_column;
};

const PenLineCase kPenLines[] = {
    {"along_a_row", 2, 3, 6, 3, {{3, 3}, {4, 3}, {5, 3}, {6, 3}}, 3, 7},
    {"diagonal", 1, 0, 5, 4, {{2, 1}, {3, 2}, {4, 3}, {5, 4}}, 4, 6},
    // Cells past column 40 are refused: after column 40 the cursor wrapped
    // to the next row, and there it stays.
    {"off_the_grid", 38, 2, 45, 2, {{39, 2}, {40, 2}}, 3, 1},
};

class PenLineTest : public GraphicsRig, public ::testing::WithParamInterface<PenLineCase> {};

// With the pen character set the same stepping runs in cells and prints it
// in every cell after the first.
TEST_P(PenLineTest, PrintsThePenCharacterInEachCell) {
  const PenLineCase& c = GetParam();
  run_graphics(kEga, {}, [&](pc::Machine& m) {
    set_pen_char('*');
    set_position(int16_t(c.x1), int16_t(c.y1));
    draw_line_to(uint16_t(c.x2), uint8_t(c.y2));
    const host::HostData& h = host_record(m);
    for (int row = 0; row < 25; ++row) {
      for (int column = 1; column <= 40; ++column) {
        bool printed = false;
        for (const auto& [cc, cr] : c.cells) printed = printed || (cc == column && cr == row);
        EXPECT_EQ(cell_glyph(h, row, column), printed ? font_glyph('*') : kBlank)
            << "row " << row << ", column " << column;
      }
    }
    EXPECT_EQ(h.screen.cursor_row, c.cursor_row);
    EXPECT_EQ(h.screen.cursor_column, c.cursor_column);
    EXPECT_EQ(position(), Pixel(c.x2, c.y2));
  });
}

INSTANTIATE_TEST_SUITE_P(PenLines, PenLineTest, ::testing::ValuesIn(kPenLines),
                         test_support::CaseName());

}  // namespace
}  // namespace host_test
