// The light pen through services 19 and 31: the mouse's position and
// buttons while it moved in the last 38 ticks, the arrow drawn where the
// mouse is on every adapter, and the button call's pacing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/pointer_rig.h"

namespace host_test {
namespace {

class LightPenTest : public ScreenRig, public ::testing::WithParamInterface<AdapterSetup> {};

struct Place {
  int x, y;
  int shape;  // the arrow there, coming from the top-left corner
};

// The driver's coordinates are MO5 pixels on every adapter, Hercules too;
// the arrow's tip lands on the pen's position.
TEST_P(LightPenTest, ThePenIsWhereTheMouseIsAndTheArrowPointsThere) {
  const AdapterSetup& setup = GetParam();
  const std::vector<Place> places = {{160, 100, 1}, {37, 150, 1}, {0, 0, 1},    {300, 5, 1},
                                     {319, 199, 4}, {5, 195, 3},  {315, 50, 2}, {12, 20, 1}};
  for (const Place& at : places) {
    SCOPED_TRACE(std::to_string(at.x) + "," + std::to_string(at.y));
    run_client(setup, [&](pc::Machine& m) {
      enter_graphics();
      cursor_off();
      // The first poll draws the pointer where it was built at the reset;
      // the next event moves it.
      move_mouse(m, 1, 1);
      EXPECT_TRUE(pen_position().carry());
      EXPECT_TRUE(shows_arrow(m, setup.screen, 1, 0, 0));
      move_mouse(m, at.x, at.y);
      const sys::Regs r = pen_position();
      EXPECT_EQ(r.si, at.x);
      EXPECT_EQ(r.cx, at.y);
      EXPECT_TRUE(r.carry());
      EXPECT_TRUE(shows_arrow(m, setup.screen, at.shape, at.x, at.y));
    });
  }
}

// Only the carry flag of the caller's flags changes, and only SI and CX of
// its registers.
TEST_P(LightPenTest, Service19ChangesSiCxAndTheCarryAlone) {
  const AdapterSetup& setup = GetParam();
  run_client(setup, [&](pc::Machine& m) {
    enter_graphics();
    for (const bool moved : {false, true}) {
      SCOPED_TRACE(moved ? "a pen" : "no pen");
      if (moved) move_mouse(m, 25, 35);
      sys::Regs in;
      in.ah() = 19;
      in.al() = 0x5A;
      in.bx = 0x1111;
      in.cx = 0x2222;
      in.dx = 0x3333;
      in.si = 0x4444;
      in.di = 0x5555;
      in.bp = 0x6666;
      in.flags = uint16_t(sys::kDirectionFlag | sys::kZeroFlag | (moved ? 0 : sys::kCarryFlag));
      sys::Regs out = in;
      sys::int86(0x61, out);
      EXPECT_EQ(out.si, moved ? 25 : 0xFFFF);
      EXPECT_EQ(out.cx, moved ? 35 : 0xFFFF);
      EXPECT_EQ(out.carry(), moved);
      EXPECT_EQ(out.ax, in.ax);
      EXPECT_EQ(out.bx, in.bx);
      EXPECT_EQ(out.dx, in.dx);
      EXPECT_EQ(out.di, in.di);
      EXPECT_EQ(out.bp, in.bp);
      EXPECT_EQ(out.flags & ~sys::kCarryFlag & ~sys::kInterruptFlag,
                in.flags & ~sys::kCarryFlag & ~sys::kInterruptFlag);
    }
  });
}

// The buttons as the driver reports them at the last event; none is 0 with
// the carry clear.
TEST_P(LightPenTest, Service31GivesTheButtons) {
  const AdapterSetup& setup = GetParam();
  run_client(setup, [&](pc::Machine& m) {
    enter_graphics();
    move_mouse(m, 100, 100);
    struct Step {
      bool press;
      pc::Mouse::Button button;
      uint8_t al;
    };
    const std::vector<Step> steps = {{true, pc::Mouse::kLeft, 1},
                                     {true, pc::Mouse::kRight, 3},
                                     {false, pc::Mouse::kLeft, 2},
                                     {false, pc::Mouse::kRight, 0}};
    for (const Step& s : steps) {
      s.press ? press(m, s.button) : release(m, s.button);
      sys::Regs r;
      r.ax = 0x1FFF;
      r.ah() = 31;
      sys::int86(0x61, r);
      EXPECT_EQ(r.al(), s.al);
      EXPECT_EQ(r.ah(), 31);
      EXPECT_EQ(r.carry(), s.al != 0);
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Adapters, LightPenTest, ::testing::Values(kVga, kEga, kCga, kHercules),
                         test_support::CaseName());

class LightPenRig : public ScreenRig {};

// 38 ticks after the last event the pen is lifted, whether or not the
// pointer is still on the display.
TEST_F(LightPenRig, AMouseLeftStillFor38TicksReadsAsALiftedPen) {
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics();
    cursor_off();
    move_mouse(m, 50, 60);
    move_mouse(m, 40, 60);
    std::vector<bool> pen, shown;
    for (int tick = 0; tick < 48; ++tick) {
      if (tick > 0) wait_tick();
      const sys::Regs r = pen_position();
      pen.push_back(r.carry());
      shown.push_back(!nothing_shown(m, Screen::kEga));
      if (!r.carry()) {
        EXPECT_EQ(r.si, 0xFFFF);
        EXPECT_EQ(r.cx, 0xFFFF);
      }
    }
    for (int tick = 0; tick < 48; ++tick) EXPECT_EQ(pen[size_t(tick)], tick < 38) << tick;
    // The poll at tick 37 was the last to flash it: 9 ticks later it goes.
    for (int tick = 0; tick < 48; ++tick) EXPECT_EQ(shown[size_t(tick)], tick < 46) << tick;

    press(m, pc::Mouse::kLeft);  // a button is an event too
    EXPECT_EQ(pen_button().al(), 1);
    for (int tick = 0; tick < 38; ++tick) wait_tick();
    const sys::Regs button = pen_button();
    EXPECT_EQ(button.al(), 0) << "the button is still down, but the pen is lifted";
    EXPECT_FALSE(button.carry());
  });
}

// The BIOS tick count as the timer keeps it, read without a BIOS call (a
// read of INT 1Ah that finds no change lets the machine's time pass).
uint32_t bios_ticks() {
  return uint32_t{sys::peek16(sys::far_ptr(0x40, 0x6E))} << 16 |
         sys::peek16(sys::far_ptr(0x40, 0x6C));
}

// The second call returns no sooner than 2 ticks after the first returned;
// the first one at once, and one that comes later than that at once too.
TEST_F(LightPenRig, ButtonCallsAreTwoTicksApart) {
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics();
    const uint32_t start = bios_ticks();
    pen_button();
    EXPECT_EQ(bios_ticks(), start) << "the first call waits for nothing";
    EXPECT_EQ(host_record(m).pointer.last_pen_time, start);
    pen_button();
    EXPECT_EQ(bios_ticks(), start + 2);
    pen_button();
    EXPECT_EQ(bios_ticks(), start + 4);
    for (int i = 0; i < 3; ++i) wait_tick();
    const uint32_t later = bios_ticks();
    pen_button();
    EXPECT_EQ(bios_ticks(), later);
  });
}

// At midnight the count goes back to 0: a wait across it still lasts two
// ticks, and DOS still learns that midnight passed.
TEST_F(LightPenRig, TheButtonWaitAcrossMidnightLastsTwoTicks) {
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics();
    for (const uint32_t before_midnight : {1u, 2u}) {
      SCOPED_TRACE(before_midnight);
      pen_button();
      sys::Regs set;
      set.ah() = 0x01;
      const uint32_t count = 0x1800B0 - before_midnight;
      set.cx = uint16_t(count >> 16);
      set.dx = uint16_t(count);
      sys::int86(0x1A, set);
      pen_button();
      const uint32_t first = bios_ticks();
      EXPECT_EQ(first, count) << "long after the last call";
      pen_button();
      EXPECT_EQ(bios_ticks(), 2 - before_midnight);
      EXPECT_EQ(host_record(m).pointer.last_pen_time, 2 - before_midnight);
      sys::Regs read;
      sys::int86(0x1A, read);
      EXPECT_NE(read.al(), 0) << "the midnight flag is kept for DOS";
    }
  });
}

}  // namespace
}  // namespace host_test
