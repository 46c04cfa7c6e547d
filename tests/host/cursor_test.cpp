// The text cursor: its line over the planes, the nesting of hide and show,
// the BIOS cursor kept in step, service 16 and the blink on the timer tick.
#include "host/screen/text/cursor.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/base/host_state.h"
#include "host/shell/adapter_detection.h"
#include "host/shell/graphics_mode.h"
#include "host/shell/host_main.h"
#include "pc/bios/mouse_driver.h"
#include "pc/devices/mouse.h"
#include "tests/support/case_name.h"
#include "tests/support/screen_rig.h"

namespace host_test {
namespace {

// Whether the cursor line shows at MO5 line y of the cell at row 0, column 1
// (pixels 0..7): all eight pixels in the cell's foreground colour 3.
bool line_lit(const pc::Picture& p, Screen s, int y) {
  for (int x = 0; x < 8; ++x) {
    if (mo5_pixel(p, s, x, y) != adapter_rgb(s, 3)) return false;
  }
  return true;
}

class CursorTest : public ScreenRig, public ::testing::WithParamInterface<AdapterSetup> {};

// Shown, the line changes every fourth tick between the foreground and the
// background colour.
TEST_P(CursorTest, TheCursorLineBlinksEveryFourTicks) {
  const AdapterSetup& setup = GetParam();
  run_client(setup, [&](pc::Machine& m) {
    enter_graphics();
    // Each tick the cell's line 7 shows either the full line in the
    // foreground or the full line in the background (the group's own pixels).
    std::vector<bool> lit;
    for (int t = 0; t <= 17; ++t) {
      if (t > 0) wait_tick();
      const pc::Picture p = picture_of(m);
      const bool on = shows_group(p, setup.screen, 280, 0xFF, 3, 0);
      EXPECT_TRUE(on || shows_group(p, setup.screen, 280, 0x00, 3, 0)) << "tick " << t;
      lit.push_back(on);
    }
    EXPECT_TRUE(lit[0]) << "drawn at once";
    std::vector<int> changes;
    for (size_t t = 1; t < lit.size(); ++t) {
      if (lit[t] != lit[t - 1]) changes.push_back(int(t));
    }
    ASSERT_GE(changes.size(), 4u);
    EXPECT_LE(changes[0], 4);
    for (size_t i = 1; i < changes.size(); ++i) EXPECT_EQ(changes[i] - changes[i - 1], 4);
  });
}

TEST_P(CursorTest, Service16PutsTheLineOnAnyPixelLineOfTheCell) {
  const AdapterSetup& setup = GetParam();
  run_client(setup, [&](pc::Machine& m) {
    enter_graphics();
    for (uint8_t line : {0, 3, 7, 1}) {
      SCOPED_TRACE(int(line));
      sys::Regs r;
      r.al() = line;
      call_service(16, r);
      const pc::Picture p = picture_of(m);
      for (int y = 0; y < 8; ++y) {
        EXPECT_EQ(line_lit(p, setup.screen, y), y == line) << "line " << y;
      }
      EXPECT_EQ(host_record(m).screen.cursor_line, line);
    }
  });
}

// A line number beyond the cell moves the line into the cells below; beyond
// the screen nothing is drawn.
TEST_P(CursorTest, Service16BeyondTheCellFollowsTheOffset) {
  const AdapterSetup& setup = GetParam();
  run_client(setup, [&](pc::Machine& m) {
    enter_graphics();
    sys::Regs r;
    r.al() = 9;  // the cell's line 9 is line 1 of the cell below
    call_service(16, r);
    pc::Picture p = picture_of(m);
    EXPECT_TRUE(line_lit(p, setup.screen, 9));
    EXPECT_FALSE(line_lit(p, setup.screen, 7));
    r.al() = 200;  // offset 8000: off the screen
    call_service(16, r);
    p = picture_of(m);
    int lit = 0;
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x)
        lit += mo5_pixel(p, setup.screen, x, y) != adapter_rgb(setup.screen, 0);
    }
    EXPECT_EQ(lit, 0);
  });
}

// The cursor covers a drawing with its line; once it moves away, the
// drawing's pixels are back, and on CGA the recorded colours are the group's.
TEST_P(CursorTest, TheGroupUnderTheCursorComesBackWhenItLeaves) {
  const AdapterSetup& setup = GetParam();
  run_client(setup, [&](pc::Machine& m) {
    enter_graphics();
    write_forme(280, 0x5A);  // pixel line 7 of row 0, column 1: under the cursor
    EXPECT_EQ(read_forme(280), 0x5A);
    EXPECT_TRUE(shows_group(picture_of(m), setup.screen, 280, 0xFF, 3, 0));
    const uint8_t recorded = host_record(m).cga_record[280];
    // Selector 9 moves the position, but the cursor stays where it is drawn.
    sys::Regs r;
    r.si = 5;
    r.cx = 9;
    call_service(22, r);
    EXPECT_TRUE(shows_group(picture_of(m), setup.screen, 280, 0xFF, 3, 0));
    // The next show draws it at the new place.
    r = sys::Regs{};
    r.al() = 7;
    call_service(16, r);
    const pc::Picture p = picture_of(m);
    EXPECT_TRUE(shows_group(p, setup.screen, 280, 0x5A, 3, 0));
    EXPECT_TRUE(shows_group(p, setup.screen, 284, 0xFF, 3, 0));
    EXPECT_EQ(host_record(m).cga_record[280], recorded);
    EXPECT_EQ(read_forme(284), 0x00) << "the cursor is not in the planes";
  });
}

INSTANTIATE_TEST_SUITE_P(Adapters, CursorTest, ::testing::Values(kCga, kEga, kHercules),
                         test_support::CaseName());

class CursorRig : public ScreenRig {};

// Every hide is paired with a show: the driver's show counter ends where it
// started (hidden by one), so one show of the client's own displays it. With
// /NM the host leaves the mouse to the driver in graphics mode too.
TEST_F(CursorRig, HideAndShowReachTheMouseDriverInPairs) {
  run_client({"ega_nm", "ega", "/NM", 13, Screen::kEga}, [&](pc::Machine& m) {
    enter_graphics();
    write_forme(100, 0x0F);
    sys::Regs r;
    r.si = 4;
    r.cx = 1;
    call_service(3, r);
    r = sys::Regs{};
    r.al() = 2;
    call_service(16, r);
    EXPECT_FALSE(m.mouse_driver().pointer_shown());
    r = sys::Regs{};
    r.ax = 0x0001;
    sys::int86(0x33, r);
    EXPECT_TRUE(m.mouse_driver().pointer_shown());
  });
}

// With no mouse driver INT 33h is 0000:0000, and the cursor works without it.
TEST_F(CursorRig, WithoutAMouseDriverTheCursorStillWorks) {
  setting("KEL_EM_MOUSE", "off");
  run_client(kEga, [&](pc::Machine& m) {
    ASSERT_TRUE(m.vector(0x33).is_null());
    enter_graphics();
    EXPECT_TRUE(line_lit(picture_of(m), Screen::kEga, 7));
    sys::Regs r;
    r.al() = 0;
    call_service(16, r);
    EXPECT_TRUE(line_lit(picture_of(m), Screen::kEga, 0));
    EXPECT_FALSE(line_lit(picture_of(m), Screen::kEga, 7));
  });
}

// The nesting needs the host's own routines: a program with the host's
// record as its far data runs them directly, as the host does.
std::function<void(pc::Machine&)>* host_side_body = nullptr;
pc::Machine* host_side_machine = nullptr;

int host_side_main() {
  host::HostData& h = host::state();
  sys::Regs r;
  r.ah() = 0x0F;
  sys::int86(0x10, r);
  h.shell.startup_video_mode = r.al();
  h.shell.options.adapter = host::detect_adapter();
  h.shell.cga_palette = 1;
  h.shell.default_foreground = 3;
  (*host_side_body)(*host_side_machine);
  return 0;
}
SYS_DEFINE_PROGRAM(kHostSide, "host side", &host_side_main, host::HostData);

class CursorNestingTest : public HostRig, public ::testing::WithParamInterface<AdapterSetup> {
 protected:
  void run_host_side(std::function<void(pc::Machine&)> body) {
    host_side_body = &body;
    std::ostringstream out, err;
    front::RunObserver observer;
    observer.before = [](pc::ProgramRuntime& r) { host_side_machine = &r.machine(); };
    std::map<std::string, std::string> env = {{"KEL_EM_ADAPTER", GetParam().machine},
                                              {"KEL_EM_DRIVE", dir_.string()}};
    EXPECT_EQ(front::run_machine(
                  {&kHostSide, "HOST.EXE"}, {}, {},
                  [&env](const char* name) -> const char* {
                    const auto it = env.find(name);
                    return it == env.end() ? nullptr : it->second.c_str();
                  },
                  out, err, {}, observer),
              0)
        << err.str();
    host_side_body = nullptr;
    host_side_machine = nullptr;
  }
};

TEST_P(CursorNestingTest, NestedHidesShowTheCursorOnlyAtTheLastShow) {
  const Screen s = GetParam().screen;
  run_host_side([s](pc::Machine& m) {
    sys::Regs r;
    host::service_enter_graphics(r);
    const host::ScreenState& state = host::state().screen;
    EXPECT_TRUE(line_lit(picture_of(m), s, 7));
    host::hide_cursor();
    EXPECT_FALSE(line_lit(picture_of(m), s, 7));
    host::hide_cursor();
    EXPECT_EQ(state.cursor_hide_depth, 2);
    host::show_cursor();
    EXPECT_FALSE(line_lit(picture_of(m), s, 7)) << "still inside the outer hide";
    host::show_cursor();
    EXPECT_TRUE(line_lit(picture_of(m), s, 7));
    EXPECT_EQ(state.cursor_hide_depth, 0);

    // Switched off, hide and show leave the depth alone and draw nothing.
    host::cursor_off();
    EXPECT_FALSE(line_lit(picture_of(m), s, 7));
    host::hide_cursor();
    host::show_cursor();
    host::show_cursor();
    EXPECT_EQ(state.cursor_hide_depth, 1);
    EXPECT_FALSE(line_lit(picture_of(m), s, 7));
    host::cursor_on();
    EXPECT_TRUE(line_lit(picture_of(m), s, 7));
    host::leave_graphics_mode();
  });
}

// set_cursor moves the line and the BIOS cursor (through the saved vector).
TEST_P(CursorNestingTest, SetCursorKeepsTheBiosCursorInStep) {
  const Screen s = GetParam().screen;
  run_host_side([s](pc::Machine& m) {
    sys::Regs r;
    host::service_enter_graphics(r);
    host::set_cursor(5, 10);
    EXPECT_EQ(m.memory().bytes()[0x450], 9) << "BIOS column, counted from 0";
    EXPECT_EQ(m.memory().bytes()[0x451], 5);
    const pc::Picture p = picture_of(m);
    EXPECT_FALSE(line_lit(p, s, 7));
    EXPECT_TRUE(shows_group(p, s, 5 * 320 + 9 + 7 * 40, 0xFF, 3, 0));
    host::leave_graphics_mode();
  });
}

INSTANTIATE_TEST_SUITE_P(Adapters, CursorNestingTest, ::testing::Values(kCga, kEga, kHercules),
                         test_support::CaseName());

}  // namespace
}  // namespace host_test
