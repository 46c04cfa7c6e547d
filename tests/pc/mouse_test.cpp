// The mouse driver as a program meets it: INT 33h functions, input taken at
// interrupt time on IRQ 4, the event handler, and the picture mapping.
#include "pc/devices/mouse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/bios/mouse_driver.h"
#include "pc/devices/mouse_mapping.h"
#include "pc/machine.h"

namespace {

using pc::Mouse;
using pc::MousePoint;
using sys::Regs;

// One handler call as the registers stood on entry. The defaulted comparison lets a whole vector
// of calls be checked at once, order included.
struct HandlerCall {
  uint16_t ax, bx, cx, dx, si, di;
  friend bool operator==(const HandlerCall&, const HandlerCall&) = default;
};

class MouseTest : public ::testing::Test {
 protected:
  // Returns the registers as the driver left them. Only AX to DX can be passed, so a function that
  // takes a far pointer in ES:DX needs its own Regs.
  Regs call(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    Regs r;
    r.ax = ax;
    r.bx = bx;
    r.cx = cx;
    r.dx = dx;
    m.int86(0x33, r);
    return r;
  }
  // Function 3 gives the position in CX and DX. The casts to int16_t make a negative coordinate
  // show as one, not as a large positive number.
  MousePoint read_position() {
    const Regs r = call(3);
    return {int16_t(r.cx), int16_t(r.dx)};
  }
  // Installs a handler of the machine's that records its calls.
  void set_recording_handler(uint16_t mask) {
    // The routine gets a far address that the driver can call like a program's code, and each call
    // lands in the calls member.
    const sys::FarPtr at = m.add_routine("test mouse handler", [this](Regs& f) {
      calls.push_back({f.ax, f.bx, f.cx, f.dx, f.si, f.di});
    });
    Regs r;
    // Function 0Ch takes the event mask in CX and the handler's address in ES:DX.
    r.ax = 0x0C;
    r.cx = mask;
    r.es = at.seg;
    r.dx = at.off;
    m.int86(0x33, r);
  }

  // Must stay the first member, since the two references below are taken from it.
  pc::Machine m;
  Mouse& mouse = m.mouse();
  pc::MouseDriver& driver = m.mouse_driver();
  std::vector<HandlerCall> calls;
};

TEST_F(MouseTest, ResetReportsTwoButtonsAndRestoresTheStartState) {
  call(1);               // shown
  call(7, 0, 100, 200);  // narrower ranges
  call(8, 0, 50, 60);
  call(4, 0, 150, 55);
  set_recording_handler(0x1F);
  mouse.press(Mouse::kLeft);
  m.pump();
  // Proves that the handler was live before the reset. Without this the unchanged count at the end
  // would show nothing.
  ASSERT_EQ(calls.size(), 1u);

  const Regs r = call(0);
  EXPECT_EQ(r.ax, 0xFFFF);
  EXPECT_EQ(r.bx, 2);
  EXPECT_FALSE(driver.pointer_shown());
  // The middle of the 320 by 200 range, not the 150,55 set before the reset.
  EXPECT_EQ(read_position(), (MousePoint{160, 100}));
  EXPECT_EQ(call(5, 0).bx, 0) << "press counts cleared";
  // Ranges back to the whole screen.
  call(4, 0, 319, 199);
  EXPECT_EQ(read_position(), (MousePoint{319, 199}));
  // 0,0 lies below the old minimums of 100 and 50, so this checks the lower limits as the step
  // before checked the upper ones.
  call(4, 0, 0, 0);
  EXPECT_EQ(read_position(), (MousePoint{0, 0}));
  // No handler any more.
  mouse.release(Mouse::kLeft);
  // The left release is bit 04h, which the old mask 1Fh includes, so a handler that survived the
  // reset would be called a second time here.
  m.pump();
  EXPECT_EQ(calls.size(), 1u);
}

// No function 0 call is made first, so this checks the state that the machine itself sets up.
TEST_F(MouseTest, StartsAsAfterReset) {
  EXPECT_FALSE(driver.pointer_shown());
  EXPECT_EQ(read_position(), (MousePoint{160, 100}));
  EXPECT_EQ(call(3).bx, 0);
}

TEST_F(MouseTest, ShowCounterStopsAtVisibleAndHidesNest) {
  struct Case {
    const char* calls;  // S show, H hide, R reset
    bool shown;
  };
  // The rows fit a counter that is -1 after reset, shows the pointer at 0 and never goes above 0.
  // SSH goes 0, 0, -1 and is hidden; HHSS goes -2, -3, -2, -1 and is still hidden; HHSSS gets back
  // to 0.
  const Case cases[] = {
      {"", false},     {"S", true},   {"SS", true},  {"SSH", false},
      {"H", false},    {"HS", false}, {"HSS", true}, {"HHSS", false},
      {"HHSSS", true}, {"SR", false}, {"SRS", true}, {"HHRS", true},
  };
  for (const Case& c : cases) {
    // The rows share one machine, so each has to start from a reset counter.
    call(0);
    for (const char* p = c.calls; *p; ++p) call(*p == 'S' ? 1 : *p == 'H' ? 2 : 0);
    EXPECT_EQ(driver.pointer_shown(), c.shown) << c.calls;
  }
}

TEST_F(MouseTest, PositionIsClampedToTheRanges) {
  struct Case {
    int16_t x_min, x_max, y_min, y_max;  // functions 7 and 8
    int16_t set_x, set_y;                // function 4
    MousePoint expected;
  };
  const Case cases[] = {
      {0, 319, 0, 199, 10, 20, {10, 20}},
      {0, 319, 0, 199, 400, 250, {319, 199}},
      {0, 319, 0, 199, -5, -1, {0, 0}},
      {100, 200, 50, 60, 0, 199, {100, 60}},
      {100, 200, 50, 60, 150, 55, {150, 55}},
      {200, 100, 60, 50, 250, 0, {200, 50}},        // given backwards: swapped
      {-50, 1000, -10, 500, 319, 199, {319, 199}},  // ranges stay on the screen
      {-50, 1000, -10, 500, -1, -1, {0, 0}},
      {30, 30, 40, 40, 0, 0, {30, 40}},
  };
  for (const Case& c : cases) {
    // Puts the full ranges back, or the limits of the row before would still hold.
    call(0);
    call(7, 0, uint16_t(c.x_min), uint16_t(c.x_max));
    call(8, 0, uint16_t(c.y_min), uint16_t(c.y_max));
    // A negative value travels as its 16-bit pattern, -5 as FFFBh, and the driver has to read it
    // as signed to clamp it to 0 and not to 319.
    call(4, 0, uint16_t(c.set_x), uint16_t(c.set_y));
    EXPECT_EQ(read_position(), c.expected) << c.x_min << ".." << c.x_max << " " << c.set_x;
    // Input from the front end meets the same ranges.
    mouse.move_to(c.set_x, c.set_y);
    m.pump();
    EXPECT_EQ(read_position(), c.expected);
  }
}

TEST_F(MouseTest, SettingARangeMovesThePointerInsideIt) {
  call(4, 0, 300, 10);
  call(7, 0, 0, 99);
  call(8, 0, 20, 30);
  // No position is set after the ranges: 300 is pulled down to 99 by function 7, and 10 is pulled
  // up to 20 by function 8.
  EXPECT_EQ(read_position(), (MousePoint{99, 20}));
}

TEST_F(MouseTest, InputWaitsForInterruptTime) {
  mouse.move_to(10, 20);
  mouse.press(Mouse::kRight);
  EXPECT_EQ(mouse.pending(), 2u);
  m.set_interrupt_flag(false);
  m.pump();
  // Asks the driver object directly, so no software interrupt runs while the events are being held
  // back.
  EXPECT_EQ(driver.position(), (MousePoint{160, 100}));
  // The driver's interrupt routine takes the events; it ends each with an
  // EOI, or the second could not come.
  m.set_interrupt_flag(true);
  // There is no pump in between: turning interrupts on is by itself enough to deliver both events.
  EXPECT_EQ(mouse.pending(), 0u);
  EXPECT_EQ(driver.position(), (MousePoint{10, 20}));
  EXPECT_EQ(driver.buttons(), 2);
  const Regs r = call(3);
  EXPECT_EQ(r.bx, 2);
  EXPECT_EQ(r.cx, 10);
  EXPECT_EQ(r.dx, 20);
}

TEST_F(MouseTest, PressAndReleaseCountsAndPositions) {
  mouse.move_to(10, 20);
  mouse.press(Mouse::kLeft);
  mouse.move_to(30, 40);
  mouse.release(Mouse::kLeft);
  mouse.press(Mouse::kLeft);
  mouse.press(Mouse::kLeft);  // already down: no second press
  mouse.move_to(50, 60);
  mouse.press(Mouse::kRight);
  mouse.move_to(70, 80);
  mouse.release(Mouse::kRight);
  // All the input is taken in this one pump, so each press and release must be recorded with the
  // position that held at its place in the queue.
  m.pump();

  struct Case {
    uint16_t function, button;
    uint16_t ax, bx, cx, dx;
  };
  // The rows are one sequence over the same state, because asking for a count clears it. AX is the
  // buttons held now: 1 throughout, as the left one was pressed again and the right one let go.
  const Case cases[] = {
      {5, 0, 1, 2, 30, 40},  // left: down now, pressed twice, last at 30,40
      {5, 0, 1, 0, 30, 40},  // asked again: count cleared, position kept
      {6, 0, 1, 1, 30, 40}, {5, 1, 1, 1, 50, 60}, {6, 1, 1, 1, 70, 80},
      {6, 1, 1, 0, 70, 80}, {5, 2, 1, 0, 0, 0},  // a third button was never pressed
  };
  for (const Case& c : cases) {
    const Regs r = call(c.function, c.button);
    EXPECT_EQ(r.ax, c.ax) << c.function << " " << c.button;
    EXPECT_EQ(r.bx, c.bx) << c.function << " " << c.button;
    EXPECT_EQ(r.cx, c.cx) << c.function << " " << c.button;
    EXPECT_EQ(r.dx, c.dx) << c.function << " " << c.button;
  }
}

TEST_F(MouseTest, HandlerIsCalledForTheEventsOfItsMask) {
  struct Case {
    uint16_t mask;
    std::vector<HandlerCall> expected;
  };
  // The input: move, left press, a move that the range clamps to the same
  // place, left release, right press, right release.
  const Case cases[] = {
      {0x00, {}},
      {0x01, {{0x01, 0, 319, 5, 0, 0}}},
      {0x02, {{0x02, 1, 319, 5, 0, 0}}},
      {0x06, {{0x02, 1, 319, 5, 0, 0}, {0x04, 0, 319, 5, 0, 0}}},
      {0x18, {{0x08, 2, 319, 5, 0, 0}, {0x10, 0, 319, 5, 0, 0}}},
      {0x1F,
       {{0x01, 0, 319, 5, 0, 0},
        {0x02, 1, 319, 5, 0, 0},
        {0x04, 0, 319, 5, 0, 0},
        {0x08, 2, 319, 5, 0, 0},
        {0x10, 0, 319, 5, 0, 0}}},
  };
  for (const Case& c : cases) {
    // Also moves the pointer back to 160,100. Left at 319,5 by the row before, it would not move
    // on the first input and the 01h event would be missing.
    call(0);
    calls.clear();
    set_recording_handler(c.mask);
    // Clamped to 319,5. The later move to 330 clamps to the same point, so even mask 1Fh sees only
    // one 01h event.
    mouse.move_to(400, 5);
    mouse.press(Mouse::kLeft);
    mouse.move_to(330, 5);
    mouse.release(Mouse::kLeft);
    mouse.press(Mouse::kRight);
    mouse.release(Mouse::kRight);
    EXPECT_TRUE(calls.empty()) << "called before interrupt time";
    m.pump();
    EXPECT_EQ(calls, c.expected) << "mask " << c.mask;
  }
}

// Function 14h puts a handler in and gives back the one before it, which
// the new one can chain to.
TEST_F(MouseTest, SwappingTheHandlerGivesBackTheOneBefore) {
  set_recording_handler(pc::MouseDriver::kMouseLeftPressed);
  const sys::FarPtr first = m.vector(0x33);  // any far address will do
  Regs r;
  r.ax = 0x14;
  r.cx = 0x1F;
  r.es = first.seg;
  r.dx = first.off;
  m.int86(0x33, r);
  EXPECT_EQ(r.cx, pc::MouseDriver::kMouseLeftPressed);
  // The offset comes first in a FarPtr, so DX precedes ES.
  const sys::FarPtr before{r.dx, r.es};
  // The first swap left the old mask in CX and the old address in ES:DX, so only AX has to be
  // loaded to put the old handler back.
  r.ax = 0x14;
  m.int86(0x33, r);  // back as it was
  EXPECT_EQ(r.cx, 0x1F);
  EXPECT_TRUE((sys::FarPtr{r.dx, r.es} == first));
  mouse.press(Mouse::kLeft);
  m.pump();
  EXPECT_EQ(calls.size(), 1u) << "the handler swapped back in is called again";
  EXPECT_FALSE(before == first);
}

TEST_F(MouseTest, HandlerRunsInsideTheInterruptWithInterruptsOff) {
  // Both flags start at the opposite of what is expected, so a probe that is never called fails
  // the test.
  bool interrupts_on = true;
  bool irq_in_service = false;
  // The probe refers to this test's locals, so it must not be called once the body has ended.
  const sys::FarPtr at = m.add_routine("probe", [&](Regs&) {
    interrupts_on = m.interrupt_flag();
    // A negative result means that no line can be delivered. The raised IRQ 7 has lower priority
    // than IRQ 4 and is held off until the EOI.
    irq_in_service = (m.pic().next_deliverable() < 0);
  });
  Regs r;
  r.ax = 0x0C;
  r.cx = pc::MouseDriver::kMouseLeftPressed;
  r.es = at.seg;
  r.dx = at.off;
  m.int86(0x33, r);
  m.pic().raise(7);  // a lower-priority line waits behind IRQ 4 in service
  mouse.press(Mouse::kLeft);
  m.pump();
  EXPECT_FALSE(interrupts_on);
  EXPECT_TRUE(irq_in_service);
}

TEST_F(MouseTest, APollingLoopLetsScriptedInputArrive) {
  constexpr int64_t kPressAt = 1'000'000'000;
  m.scheduler().at(kPressAt, [this] { mouse.press(Mouse::kLeft); });
  // The loop never pumps, so the polls themselves have to move the clock. Reaching one second in
  // under 10000 polls takes about 100 microseconds or more of machine time for each.
  int polls = 0;
  while ((call(3).bx & 1) == 0 && polls < 10000) ++polls;
  EXPECT_LT(polls, 10000);
  EXPECT_GE(m.clock().now_ns(), kPressAt);
}

TEST_F(MouseTest, OtherFunctionsAreLoggedOnceAndChangeNothing) {
  // Counted first because the machine may already have logged something of its own.
  const size_t lines_before = m.log().lines().size();
  for (int i = 0; i < 2; ++i) {
    // Three different values, so that a register that was cleared or swapped would show.
    const Regs r = call(0x0B, 0x1111, 0x2222, 0x3333);
    EXPECT_EQ(r.ax, 0x0B);
    EXPECT_EQ(r.bx, 0x1111);
    EXPECT_EQ(r.cx, 0x2222);
    EXPECT_EQ(r.dx, 0x3333);
  }
  ASSERT_EQ(m.log().lines().size(), lines_before + 1);
  EXPECT_NE(m.log().lines().back().find("000Bh"), std::string::npos);
}

TEST(MouseInstall, UnmasksIrq4AndTakesItsVector) {
  pc::Machine m;
  // Masks every line, so that the bit cleared by install() stands out: FFh without bit 4 is EFh.
  m.io().write8(0x21, 0xFF);
  // IRQ 4 arrives at vector 08h + 4.
  const sys::FarPtr bios_irq4 = m.vector(0x0C);
  pc::MouseDriver driver(m, m.mouse());
  driver.install();
  EXPECT_EQ(m.io().read8(0x21), 0xEF);
  EXPECT_FALSE(m.vector(0x33).is_null());
  EXPECT_FALSE(m.vector(0x0C) == bios_irq4);
}

TEST(MouseInstall, WithoutAMouseThereIsNoDriver) {
  pc::Machine m({.mouse = false});
  const sys::FarPtr bios_irq4 = m.vector(0x0C);
  pc::MouseDriver driver(m, m.mouse());
  driver.install();
  EXPECT_TRUE(m.vector(0x33).is_null());
  EXPECT_TRUE(m.vector(0x0C) == bios_irq4);
  m.mouse().press(Mouse::kLeft);
  // Without a mouse the press is dropped, not queued, and so it raises no interrupt either.
  EXPECT_EQ(m.mouse().pending(), 0u);
  EXPECT_EQ(m.pic().next_deliverable(), -1);
}

TEST(MouseMapping, PicturePointsToDriverCoordinates) {
  using pc::AdapterKind;
  struct Case {
    AdapterKind adapter;
    int width, height, px, py;
    MousePoint expected;
  };
  // Plain pictures scale to 320 by 200, rounding down: 719 * 320 / 720 gives 319. The Hercules
  // rows fit an inner area of 640 by 300 that starts at 40,24: for 42,26 that is 2 * 320 / 640 = 1
  // and 2 * 200 / 300 = 1. Points outside clamp to the nearest edge.
  const Case cases[] = {
      {AdapterKind::kCga, 320, 200, 0, 0, {0, 0}},
      {AdapterKind::kCga, 320, 200, 319, 199, {319, 199}},
      {AdapterKind::kEga, 320, 200, 123, 45, {123, 45}},
      {AdapterKind::kVga, 320, 200, 400, -3, {319, 0}},
      {AdapterKind::kVga, 720, 400, 719, 399, {319, 199}},  // a text mode's picture
      {AdapterKind::kEga, 640, 350, 320, 175, {160, 100}},
      {AdapterKind::kHercules, 720, 348, 40, 24, {0, 0}},
      {AdapterKind::kHercules, 720, 348, 41, 25, {0, 0}},
      {AdapterKind::kHercules, 720, 348, 42, 26, {1, 1}},
      {AdapterKind::kHercules, 720, 348, 679, 323, {319, 199}},
      {AdapterKind::kHercules, 720, 348, 360, 174, {160, 100}},
      {AdapterKind::kHercules, 720, 348, 0, 0, {0, 0}},  // the border
      {AdapterKind::kHercules, 720, 348, 719, 347, {319, 199}},
      {AdapterKind::kHercules, 720, 348, 38, 22, {0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pc::mouse_point_of_picture(c.adapter, c.width, c.height, c.px, c.py), c.expected)
        << pc::adapter_name(c.adapter) << " " << c.px << "," << c.py;
  }
}

}  // namespace
