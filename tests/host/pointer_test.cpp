// The pointer as the display shows it: an arrow over the planes and never in
// them, in colours that show on any group, in the shape that keeps it on the
// screen, flashed by polls, ended by drawing, following the mouse while it is
// on the display.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/input/pointer_shape.h"
#include "tests/support/case_name.h"
#include "tests/support/pointer_rig.h"

namespace host_test {
namespace {

class PointerTest : public ScreenRig, public ::testing::WithParamInterface<AdapterSetup> {};
class PointerColourTest : public PointerTest {};

// Where the picture with the pointer differs from the picture without it:
// only in the pointer's block, 16 pixels wide and 8 lines high. Erased, the
// picture is the planes' again, and the planes never changed.
TEST_P(PointerTest, ThePointerIsNeverInThePlanes) {
  const AdapterSetup& setup = GetParam();
  run_client(setup, [&](pc::Machine& m) {
    enter_graphics();
    cursor_off();
    // A drawing under the pointer's places: stripes in two colour pairs.
    for (uint16_t offset = 0; offset < 8000; offset = uint16_t(offset + 3)) {
      write_forme(offset, uint8_t(0x5A + offset));
      write_couleur(offset, offset % 2 == 0 ? 0x61 : 0x2C);
    }
    const host::Planes planes = host_record(m).planes;
    const pc::Picture of_planes = picture_of(m);
    struct Place {
      int x, y;
    };
    for (const Place at : {Place{3, 4}, Place{150, 77}, Place{319, 199}, Place{0, 199}}) {
      SCOPED_TRACE(std::to_string(at.x) + "," + std::to_string(at.y));
      move_mouse(m, at.x == 0 ? 1 : at.x - 1, at.y);
      pen_position();  // flashed, then moved by the next event
      move_mouse(m, at.x, at.y);
      const host::PointerState& p = pointer(m);
      const int left = (p.offset % 40) * 8;
      const int top = p.offset / 40;
      const pc::Picture with_pointer = picture_of(m);
      int differing = 0;
      for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
          const bool inside = x >= left && x < left + 16 && y >= top && y < top + 8;
          const bool differs = mo5_pixel(with_pointer, setup.screen, x, y) !=
                               mo5_pixel(of_planes, setup.screen, x, y);
          if (differs) ++differing;
          if (!inside) {
            EXPECT_FALSE(differs) << "pixel " << x << "," << y;
          }
        }
      }
      EXPECT_GT(differing, 0) << "the arrow is shown";
      for (int t = 0; t < 10; ++t) wait_tick();
      EXPECT_TRUE(picture_of(m).pixels == of_planes.pixels) << "erased when the flash ends";
      const host::Planes now = host_record(m).planes;
      EXPECT_TRUE(std::equal(std::begin(now.forme), std::end(now.forme), planes.forme));
      EXPECT_TRUE(std::equal(std::begin(now.couleur), std::end(now.couleur), planes.couleur));
    }
  });
}

// Over a group whose colours are both the first or both the last colour, the
// arrow takes the other; over any other group it shows in the group's own
// foreground on its background, the whole block in the colours of its left
// group.
TEST_P(PointerColourTest, TheArrowShowsOverEveryGroup) {
  const AdapterSetup& setup = GetParam();
  struct Case {
    uint8_t fg, bg;        // MO5 colours of service 3
    uint32_t arrow, rest;  // what the arrow and the rest of the block show
  };
  const bool cga = setup.screen == Screen::kCga;
  // MO5 colours 0 and 15; on CGA colours 0 and 3.
  const uint32_t black = adapter_rgb(setup.screen, 0);
  const uint32_t white = adapter_rgb(setup.screen, cga ? 3 : 15);
  const std::vector<Case> cases = {
      {3, 0, adapter_rgb(setup.screen, 3), black},
      {0, 0, white, black},
      {15, 15, black, white},
      {6, 1, adapter_rgb(setup.screen, cga ? 1 : 6), adapter_rgb(setup.screen, cga ? 2 : 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fg) + " on " + std::to_string(c.bg));
    run_client(setup, [&](pc::Machine& m) {
      enter_graphics();
      cursor_off();
      sys::Regs r;
      r.si = c.fg;
      r.cx = c.bg;
      call_service(3, r);
      // The right group in other colours, which the arrow does not take.
      write_couleur(uint16_t(60 * 40 + 13), 0x52);
      move_mouse(m, 99, 60);
      pen_position();
      move_mouse(m, 100, 60);  // shape 1, its block from pixel 96 of line 60
      const pc::Picture p = picture_of(m);
      const std::set<Pixel> arrow = arrow_pixels(1, 100, 60);
      for (int y = 60; y < 68; ++y) {
        for (int x = 96; x < 112; ++x) {
          const bool in_arrow = arrow.count({x, y}) != 0;
          EXPECT_EQ(mo5_pixel(p, setup.screen, x, y), in_arrow ? c.arrow : c.rest) << x << "," << y;
        }
      }
    });
  }
}

INSTANTIATE_TEST_SUITE_P(Adapters, PointerTest, ::testing::Values(kVga, kEga, kCga, kHercules),
                         test_support::CaseName());
// Hercules shows no colours.
INSTANTIATE_TEST_SUITE_P(Adapters, PointerColourTest, ::testing::Values(kVga, kEga, kCga),
                         test_support::CaseName());

// The rule on its own, at the edges of its bands: (shape, x, y) -> shape.
TEST(PointerShape, TheShapeChangesOnlyNearTheEdges) {
  struct Case {
    uint16_t shape;
    int16_t x, y;
    uint16_t becomes;
  };
  const std::vector<Case> cases = {
      // Bottom band: the top shapes turn down, towards the nearer side.
      {1, 159, 191, 3},
      {2, 160, 191, 4},
      {2, 10, 199, 3},
      {1, 300, 195, 4},
      {3, 310, 191, 3},
      {3, 311, 191, 4},
      {4, 10, 191, 4},
      {4, 9, 191, 3},
      // Top band: the bottom shapes turn up.
      {3, 159, 9, 1},
      {4, 160, 0, 2},
      {1, 310, 9, 1},
      {1, 311, 9, 2},
      {2, 10, 5, 2},
      {2, 9, 5, 1},
      {4, 5, 0, 1},
      // Between them only the sides change it.
      {1, 311, 10, 2},
      {1, 311, 99, 2},
      {1, 311, 100, 4},
      {2, 9, 190, 3},
      {4, 9, 99, 1},
      {3, 10, 190, 3},
      {2, 310, 100, 2},
      {4, 160, 50, 4},
      {1, 160, 150, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(host::choose_shape(c.shape, c.x, c.y), c.becomes)
        << c.shape << " at " << c.x << "," << c.y;
  }
}

class PointerRig : public ScreenRig {};

// Along line 100 to the right edge and back: shape 3 up to x = 310, 4 from
// 311, and 4 again on the way back until x < 10.
TEST_F(PointerRig, TheShapeAlongLine100BothWays) {
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics();
    cursor_off();
    mouse_call(1);  // shown: every event builds it again
    std::vector<int> expected, seen;
    for (int x = 0; x <= 319; ++x) {
      move_mouse(m, x, 100);
      expected.push_back(x <= 310 ? 3 : 4);
      seen.push_back(pointer(m).shape);
    }
    for (int x = 318; x >= 0; --x) {
      move_mouse(m, x, 100);
      expected.push_back(x >= 10 ? 4 : 3);
      seen.push_back(pointer(m).shape);
    }
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(shows_arrow(m, Screen::kEga, 3, 0, 100));
    move_mouse(m, 200, 100);
    EXPECT_TRUE(shows_arrow(m, Screen::kEga, 3, 200, 100));
  });
}

// The driver's far right is column 319: the arrow turns its tip right.
TEST_F(PointerRig, TheFarRightIsColumn319WithTheTipOnTheRight) {
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics();
    cursor_off();
    mouse_call(1);
    struct Case {
      int y, shape;
    };
    for (const Case c : {Case{50, 2}, Case{150, 4}, Case{0, 2}, Case{199, 4}}) {
      move_mouse(m, 100, c.y);
      move_mouse(m, 400, c.y);
      EXPECT_EQ(pen_position().si, 319);
      EXPECT_EQ(pointer(m).shape, c.shape);
      EXPECT_TRUE(shows_arrow(m, Screen::kEga, c.shape, 319, c.y));
    }
  });
}

// A poll shows a hidden pointer for the flash duration; a release of the
// right button switches polls off (duration 0) and the next one on again.
TEST_F(PointerRig, TheRightButtonTogglesTheFlash) {
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics();
    cursor_off();
    move_mouse(m, 40, 40);
    EXPECT_EQ(flash_duration(), 9);
    struct Step {
      bool click;  // a right click before the poll
      int duration;
      bool shown;
    };
    for (const Step s :
         {Step{false, 9, true}, Step{true, 0, false}, Step{false, 0, false}, Step{true, 9, true}}) {
      if (s.click) {
        m.mouse().press(pc::Mouse::kRight);
        m.mouse().release(pc::Mouse::kRight);
        deliver();
      }
      EXPECT_EQ(flash_duration(), s.duration);
      EXPECT_TRUE(pen_position().carry());
      EXPECT_EQ(!nothing_shown(m, Screen::kEga), s.shown);
      for (int t = 0; t < 10; ++t) wait_tick();
      EXPECT_TRUE(nothing_shown(m, Screen::kEga));
    }
  });
}

// A right release while the arrow is on the display turns flashing off; the
// next poll then takes the arrow away instead of leaving it there for good
// (it stayed, redrawn by every event, through ticks, hides and drawing
// services, while service 19 answered FFFF).
TEST_F(PointerRig, ARightReleaseDuringAFlashLeavesNoArrowBehind) {
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics();
    cursor_off();
    move_mouse(m, 41, 40);
    pen_position();
    move_mouse(m, 40, 40);
    EXPECT_TRUE(shows_arrow(m, Screen::kEga, 1, 40, 40));
    press(m, pc::Mouse::kRight);
    release(m, pc::Mouse::kRight);
    EXPECT_EQ(flash_duration(), 0);
    pen_position();
    EXPECT_TRUE(nothing_shown(m, Screen::kEga));
    EXPECT_EQ(pointer(m).erased, 0xFF);
    for (int t = 0; t < 60; ++t) wait_tick();
    sys::Regs r;
    r.si = 3;
    r.cx = 0;
    call_service(3, r);  // a drawing service: the whole window recoloured
    move_mouse(m, 60, 50);
    pen_position();
    EXPECT_TRUE(nothing_shown(m, Screen::kEga));
  });
}

// A shown pointer that function 4 took off the display comes back with the
// next movement, and is then on the display as its erased flag says, so
// that a hide takes it away (it was drawn with the flag still set, and
// nothing took it away).
TEST_F(PointerRig, AShownPointerMovedAfterFunction4IsOneAHideTakesAway) {
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics();
    cursor_off();
    mouse_call(1);  // shown and held
    mouse_call(4, 0, 100, 100);
    move_mouse(m, 120, 80);
    EXPECT_TRUE(shows_arrow(m, Screen::kEga, 1, 120, 80));
    EXPECT_EQ(pointer(m).erased, 0x00);
    mouse_call(2);
    EXPECT_TRUE(nothing_shown(m, Screen::kEga));
  });
}

// Every drawing service hides the pointer: a flash ends at once, and the
// next poll brings the pointer back.
TEST_F(PointerRig, ADrawingServiceEndsAFlash) {
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics();
    cursor_off();
    move_mouse(m, 41, 40);
    pen_position();
    move_mouse(m, 40, 40);
    EXPECT_TRUE(shows_arrow(m, Screen::kEga, 1, 40, 40));
    sys::Regs r;
    r.si = 3;
    r.cx = 0;
    call_service(3, r);  // recolours the whole window
    EXPECT_TRUE(nothing_shown(m, Screen::kEga));
    pen_position();
    EXPECT_TRUE(shows_arrow(m, Screen::kEga, 1, 40, 40));
  });
}

// Hidden and not flashing, the pointer stays where it was drawn while events
// update the position; on the display it follows each event.
TEST_F(PointerRig, OnTheDisplayThePointerFollowsTheMouse) {
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics();
    cursor_off();
    move_mouse(m, 61, 50);
    pen_position();
    move_mouse(m, 60, 50);
    move_mouse(m, 90, 120);
    EXPECT_TRUE(shows_arrow(m, Screen::kEga, 1, 90, 120));
    for (int t = 0; t < 10; ++t) wait_tick();
    move_mouse(m, 200, 30);
    EXPECT_TRUE(nothing_shown(m, Screen::kEga));
    EXPECT_EQ(pen_position().si, 200);
    EXPECT_TRUE(shows_arrow(m, Screen::kEga, 1, 90, 120)) << "the flash shows it where it was";
    move_mouse(m, 201, 30);
    EXPECT_TRUE(shows_arrow(m, Screen::kEga, 1, 201, 30));
  });
}

}  // namespace
}  // namespace host_test
