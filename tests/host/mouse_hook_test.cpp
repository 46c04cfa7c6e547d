// The host's INT 33h in graphics mode as the client sees it: the functions
// it answers from its pointer, the ones it ignores, the show counter, and the
// press and release counts that the event handler keeps.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "interrupt_recorder.h"
#include "regs_match.h"
#include "tests/support/pointer_rig.h"

namespace host_test {
namespace {

class MouseHookRig : public ScreenRig {
 protected:
  // A recorder behind the host's hook, where the driver answers.
  MouseHookRig() {
    before_ = [this](pc::Machine& m) { driver_calls_.install(m, 0x33); };
  }
  InterruptRecorder driver_calls_;
};

// Function 0 resets the pointer but gives no driver status; functions above
// 6 do nothing; neither reaches the driver, and no register changes.
TEST_F(MouseHookRig, Function0AndFunctionsAbove6LeaveEveryRegister) {
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics();
    move_mouse(m, 70, 80);
    const size_t calls_at_start = driver_calls_.calls.size();
    for (const uint16_t function : {0x0000, 0x0007, 0x0008, 0x000C, 0x0021, 0x0100, 0xFFFF}) {
      SCOPED_TRACE(function);
      const sys::Regs in = distinctive_registers(uint8_t(function >> 8), uint8_t(function),
                                                 uint16_t(sys::kInterruptFlag | sys::kZeroFlag));
      sys::Regs out = in;
      sys::int86(0x33, out);
      EXPECT_TRUE(same_registers(out, in));
    }
    EXPECT_EQ(driver_calls_.calls.size(), calls_at_start);
    const host::PointerState& p = pointer(m);
    EXPECT_EQ(p.x, 200) << "reset";
    EXPECT_EQ(p.y, 150);
    EXPECT_EQ(p.show_counter, -1);
    EXPECT_EQ(p.activity, 0);
    EXPECT_FALSE(pen_position().carry()) << "a reset pen is lifted";
  });
}

// A reset takes a flashed pointer off the display and leaves it hidden:
// events do not bring it back, and the next poll shows it in the top-left
// corner, where the reset built it, until an event moves it.
TEST_F(MouseHookRig, AfterAResetThePointerIsHiddenUntilAPoll) {
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics();
    cursor_off();
    move_mouse(m, 150, 90);
    pen_position();
    move_mouse(m, 151, 90);
    EXPECT_TRUE(shows_arrow(m, Screen::kEga, 1, 151, 90));
    mouse_call(0);
    EXPECT_TRUE(nothing_shown(m, Screen::kEga));
    move_mouse(m, 160, 95);
    move_mouse(m, 161, 95);
    EXPECT_TRUE(nothing_shown(m, Screen::kEga));
    EXPECT_TRUE(pen_position().carry());
    EXPECT_TRUE(shows_arrow(m, Screen::kEga, 1, 0, 0));
    move_mouse(m, 162, 95);
    EXPECT_TRUE(shows_arrow(m, Screen::kEga, 1, 162, 95));
  });
}

// Shows raise the counter no higher than 0, where the pointer is drawn and
// held; hides lower it and take the pointer away.
TEST_F(MouseHookRig, ThePointerIsShownWhileShowsHaveCaughtUpWithHides) {
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics();
    cursor_off();
    struct Step {
      uint16_t function;
      int counter;
      bool drawn;
    };
    const std::vector<Step> steps = {{2, -2, false}, {1, -1, false}, {1, 0, true},  {1, 0, true},
                                     {2, -1, false}, {1, 0, true},   {2, -1, false}};
    EXPECT_EQ(pointer(m).show_counter, -1);
    for (size_t n = 0; n < steps.size(); ++n) {
      SCOPED_TRACE("step " + std::to_string(n));
      mouse_call(steps[n].function);
      EXPECT_EQ(pointer(m).show_counter, steps[n].counter);
      // Built at the reset: the top-left corner, until an event moves it.
      if (steps[n].drawn) {
        EXPECT_TRUE(shows_arrow(m, Screen::kEga, 1, 0, 0));
      } else {
        EXPECT_TRUE(nothing_shown(m, Screen::kEga));
      }
      if (steps[n].counter == 0) {
        for (int t = 0; t < 12; ++t) wait_tick();
        EXPECT_TRUE(shows_arrow(m, Screen::kEga, 1, 0, 0)) << "a shown pointer does not flash out";
      }
    }
  });
}

// Function 3 gives the host's x unscaled; function 4 sets x and y as given,
// moves neither the pointer nor the driver's own position, and leaves the
// show counter: the pointer leaves the display, events do not bring it back,
// and a poll shows it at its old place.
TEST_F(MouseHookRig, Function3ReadsAndFunction4SetsThePosition) {
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics();
    cursor_off();
    move_mouse(m, 100, 50);
    press(m, pc::Mouse::kRight);
    sys::Regs r = mouse_call(3);
    EXPECT_EQ(r.bx, 2);
    EXPECT_EQ(r.cx, 100);
    EXPECT_EQ(r.dx, 50);
    move_mouse(m, 101, 50);  // now that the flash shows it, the event builds it here
    EXPECT_TRUE(shows_arrow(m, Screen::kEga, 1, 101, 50));
    mouse_call(4, 0, 500, 0xFFFD);
    EXPECT_TRUE(nothing_shown(m, Screen::kEga));
    r = mouse_call(3);
    EXPECT_EQ(r.cx, 500);
    EXPECT_EQ(r.dx, 0xFFFD);
    EXPECT_TRUE(shows_arrow(m, Screen::kEga, 1, 101, 50)) << "the flash shows the old place";
    EXPECT_EQ(pointer(m).show_counter, -1);
    EXPECT_EQ(m.mouse_driver().position(), (pc::MousePoint{101, 50}));
    mouse_call(4, 0, 10, 10);
    move_mouse(m, 140, 60);
    EXPECT_TRUE(nothing_shown(m, Screen::kEga)) << "an event does not draw it";
    mouse_call(3);
    EXPECT_TRUE(shows_arrow(m, Screen::kEga, 1, 101, 50));
    move_mouse(m, 141, 60);
    EXPECT_TRUE(shows_arrow(m, Screen::kEga, 1, 141, 60));
  });
}

// A press and a release: function 5 counts the press once, with twice its
// column, and then 0 with the same place; the other button's counts and the
// releases are apart.
TEST_F(MouseHookRig, PressAndReleaseCountsGiveTwiceTheColumn) {
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics();
    move_mouse(m, 123, 45);
    press(m, pc::Mouse::kLeft);
    move_mouse(m, 130, 47);
    release(m, pc::Mouse::kLeft);
    struct Ask {
      uint16_t function, button;
      uint16_t count, cx, dx;
    };
    const std::vector<Ask> asks = {
        {5, 0, 1, 246, 45}, {5, 0, 0, 246, 45}, {5, 1, 0, 0, 0},
        {6, 0, 1, 260, 47}, {6, 0, 0, 260, 47}, {6, 1, 0, 0, 0},
    };
    for (const Ask& a : asks) {
      SCOPED_TRACE(std::to_string(a.function) + " " + std::to_string(a.button));
      const sys::Regs r = mouse_call(a.function, a.button, 0x1234, 0x5678);
      EXPECT_EQ(r.ax, 0) << "no button down";
      EXPECT_EQ(r.bx, a.count);
      EXPECT_EQ(r.cx, a.cx);
      EXPECT_EQ(r.dx, a.dx);
    }
    press(m, pc::Mouse::kLeft);
    // A button the pen does not have: the buttons alone.
    const sys::Regs r = mouse_call(5, 2, 0x1234, 0x5678);
    EXPECT_EQ(r.ax, 1);
    EXPECT_EQ(r.bx, 2);
    EXPECT_EQ(r.cx, 0x1234);
    EXPECT_EQ(r.dx, 0x5678);
    EXPECT_EQ(mouse_call(5, 0).bx, 1);
  });
}

// The event handler as a driver calls it (CALL FAR), with events that the
// simulated driver never merges.
sys::Regs driver_event(pc::Machine& m, uint16_t events, uint16_t buttons, uint16_t cx,
                       uint16_t dx) {
  sys::Regs r;
  r.ax = events;
  r.bx = buttons;
  r.cx = cx;
  r.dx = dx;
  sys::disable_interrupts();
  m.call_far(m.mouse_driver().event_handler(), r);
  sys::enable_interrupts();
  return r;
}

// An event that reports a left release and a right press at once counts
// neither; each alone counts.
TEST_F(MouseHookRig, OneEventWithTwoButtonChangesCountsNothing) {
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics();
    struct Case {
      uint16_t events;
      uint16_t left_releases, right_presses;
    };
    for (const Case c : {Case{0x0C, 0, 0}, Case{0x0D, 0, 0}, Case{0x04, 1, 0}, Case{0x09, 0, 1},
                         Case{0x1E, 0, 0}, Case{0x01, 0, 0}}) {
      SCOPED_TRACE(c.events);
      driver_event(m, c.events, 2, 10, 20);
      EXPECT_EQ(mouse_call(6, 0).bx, c.left_releases);
      EXPECT_EQ(mouse_call(5, 1).bx, c.right_presses);
      EXPECT_EQ(mouse_call(5, 0).bx, 0);
      EXPECT_EQ(mouse_call(6, 1).bx, 0);
    }
  });
}

// Positions from the driver are clamped to the MO5 screen; the host does
// not set the driver's ranges.
TEST_F(MouseHookRig, PositionsOutsideTheScreenAreClamped) {
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics();
    struct Case {
      uint16_t cx, dx;
      uint16_t x, y;
    };
    for (const Case c : {Case{700, 0xFFFB, 319, 0}, Case{0xFFFF, 250, 0, 199},
                         Case{319, 199, 319, 199}, Case{0, 0, 0, 0}, Case{160, 100, 160, 100}}) {
      driver_event(m, 0x01, 0, c.cx, c.dx);
      const sys::Regs r = mouse_call(3);
      EXPECT_EQ(r.cx, c.x) << c.cx;
      EXPECT_EQ(r.dx, c.y) << c.dx;
    }
    EXPECT_EQ(driver_calls_.calls.size(), 2u) << "the reset and the event handler alone";
  });
}

}  // namespace
}  // namespace host_test
