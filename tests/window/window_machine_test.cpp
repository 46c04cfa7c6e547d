// The window front end in this process, so that the machine behind it can be
// looked at: the vectors after a run that the window's close button ended,
// and what a program receives of the keys, the mouse and Print Screen that
// reach the window (sent by xdotool on an X server of the test's own).
#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "front/runner/runner.h"
#include "front/window/display_layout.h"
#include "host/shell/host_main.h"
#include "pc/machine.h"
#include "sys/machine.h"
#include "sys/program.h"
#include "test_display.h"
#include "tests/support/interrupts.h"
#include "tests/support/temp_dir.h"
#include "x_close.h"

namespace {

namespace fs = std::filesystem;

// The RGB pixels of a PNG file, row by row; empty while there is none (yet).
std::vector<uint32_t> png_pixels(const fs::path& path, int* width) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) return {};
  *width = int(image.width);
  std::vector<uint32_t> pixels(rgb.size() / 3);
  for (size_t i = 0; i < pixels.size(); ++i) {
    pixels[i] = uint32_t(rgb[3 * i] << 16 | rgb[3 * i + 1] << 8 | rgb[3 * i + 2]);
  }
  return pixels;
}

// The width of the picture in a PNG file; 0 while there is none (yet).
int png_width(const fs::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return 0;
  const int width = int(image.width);
  png_image_free(&image);
  return width;
}

// What the probe program saw, in the order it came. The counts are read by
// the thread that acts on the window while the machine's thread runs.
struct ProbeLog {
  std::vector<uint8_t> characters;  // AL of INT 16h function 0
  std::atomic<int> character_count{0};
  std::atomic<int> print_screens{0};
  std::atomic<bool> clicked{false};
  uint16_t click_x = 0, click_y = 0;  // INT 33h function 3 when the button went down
};
// The log of the test that runs the probe: its interrupt handler has nowhere
// else to find it.
ProbeLog* g_probe = nullptr;

void on_print_screen(sys::Regs&) {
  ++g_probe->print_screens;
}

// Records keys, the first left click and every INT 5 until Escape.
int probe_main() {
  const sys::FarPtr hook = sys::entry_address(&on_print_screen);
  const sys::FarPtr bios_print_screen = sys::vector_of(5);
  sys::poke16(sys::FarPtr{5 * 4, 0}, hook.off);
  sys::poke16(sys::FarPtr{5 * 4 + 2, 0}, hook.seg);
  sys::Regs r;
  r.ax = 0x0000;  // mouse reset
  sys::int86(0x33, r);
  for (;;) {
    r = {};
    r.ax = 0x0003;
    sys::int86(0x33, r);
    if ((r.bx & 1) != 0 && !g_probe->clicked) {
      g_probe->click_x = r.cx;
      g_probe->click_y = r.dx;
      g_probe->clicked = true;
    }
    r = {};
    r.ah() = 0x01;
    sys::int86(0x16, r);
    if (r.flags & sys::kZeroFlag) continue;
    r = {};
    r.ah() = 0x00;
    sys::int86(0x16, r);
    if (r.al() == 0x1B) {
      // A program puts back what it hooked: the run checks that none is left.
      sys::poke16(sys::FarPtr{5 * 4, 0}, bios_print_screen.off);
      sys::poke16(sys::FarPtr{5 * 4 + 2, 0}, bios_print_screen.seg);
      return 0;
    }
    g_probe->characters.push_back(r.al());
    ++g_probe->character_count;
  }
}

struct NoFarData {};
SYS_DEFINE_PROGRAM(kProbe, "window probe", &probe_main, NoFarData);

// What the light-pen client saw, for the thread that acts on the window.
struct PenLog {
  std::atomic<bool> polling{false};
  std::atomic<int> x{-1}, y{-1};
  // SDL_ShowCursor(SDL_QUERY) in graphics mode, at the last poll, and after
  // service 29.
  std::atomic<int> cursor_in_graphics{-1};
  std::atomic<int> cursor_in_text{-1};
};
PenLog* g_pen = nullptr;

sys::Regs host_service(uint8_t code, uint8_t al = 0) {
  sys::Regs r;
  r.al() = al;
  return test_support::call_int(0x61, code, r);
}

// The host's client: polls the light pen in graphics mode until a key, and
// reads the desktop cursor's state on the window's thread, which is this one.
int pen_client() {
  host_service(10);
  host_service(35, 0x14);  // the text cursor off: only the arrow over the picture
  g_pen->polling = true;
  for (;;) {
    host_service(31);
    const sys::Regs r = host_service(19);
    if (r.carry()) {
      g_pen->x = r.si;
      g_pen->y = r.cx;
    }
    g_pen->cursor_in_graphics = SDL_ShowCursor(SDL_QUERY);
    if (host_service(25).al() != 0) break;
  }
  host_service(27);
  host_service(29);
  for (int i = 0; i < 3; ++i) host_service(31);  // some frames of the window
  g_pen->cursor_in_text = SDL_ShowCursor(SDL_QUERY);
  return 0;
}

class WindowMachineTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    display_ = std::make_unique<TestDisplay>();
    // SDL takes both from the process's environment.
    setenv("DISPLAY", display_->name().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  static void TearDownTestSuite() { display_.reset(); }

  WindowMachineTest() {
    fs::copy_file(fs::path(KEL_DISK_DIR) / "kel.BAB", dir_ / "kel.BAB");
    // Ctrl+F5 writes its screenshots into the output folder, the test's
    // directory (KEL_EM_OUTPUT); nothing goes into the current one.
    previous_dir_ = fs::current_path();
    fs::current_path(dir_);
  }
  void SetUp() override { ASSERT_FALSE(display_->name().empty()) << "Xvfb did not start"; }
  ~WindowMachineTest() override { fs::current_path(previous_dir_); }

  std::string xdotool(const std::string& args) { return display_->xdotool(args); }
  std::string find_window(const std::string& title) { return display_->find_window(title); }

  void set_layout(const std::string& layout) {
    const std::string command = "DISPLAY=" + display_->name() + " setxkbmap " + layout;
    ASSERT_EQ(std::system(command.c_str()), 0);
  }

  // Runs `first` in a window on this process's machine while `user` acts on
  // the window from another thread; the run's exit status.
  int run_in_window(const front::FirstProgram& first, const std::function<void()>& user,
                    const front::RunObserver& observer = {},
                    const std::vector<front::BuiltinProgram>& builtins = {},
                    const std::map<std::string, std::string>& more_env = {}) {
    std::map<std::string, std::string> env = {{"KEL_EM_DISPLAY", "window"},
                                              {"KEL_EM_DRIVE", dir_.string()},
                                              {"KEL_EM_OUTPUT", dir_.string()}};
    env.insert(more_env.begin(), more_env.end());
    std::ostringstream out, err;
    std::thread acting(user);
    const int status = front::run_machine(
        first, {}, {},
        [&env](const char* name) -> const char* {
          const auto it = env.find(name);
          return it == env.end() ? nullptr : it->second.c_str();
        },
        out, err, builtins, observer);
    acting.join();
    errors_ = err.str();
    return status;
  }

  static std::unique_ptr<TestDisplay> display_;
  test_support::TempDir temp_{"kel_em_window_machine"};
  const fs::path dir_ = temp_.path();
  fs::path previous_dir_;
  std::string errors_;
};

std::unique_ptr<TestDisplay> WindowMachineTest::display_;

TEST_F(WindowMachineTest, ClosingTheWindowEndsTheRunWithEveryVectorRestored) {
  std::array<sys::FarPtr, 256> before{}, after{};
  bool observed = false;
  front::RunObserver observer;
  observer.before = [&](pc::ProgramRuntime& r) {
    for (int v = 0; v < 256; ++v) before[size_t(v)] = r.machine().vector(uint8_t(v));
  };
  observer.after = [&](pc::ProgramRuntime& r) {
    for (int v = 0; v < 256; ++v) after[size_t(v)] = r.machine().vector(uint8_t(v));
    observed = true;
  };
  bool shown = false;
  bool closed = false;
  const int status = run_in_window(
      {&kKelEmHost, "KEL_EM.EXE"},
      [&] {
        const std::string window = find_window("^kel_em - ");
        if (window.empty()) return;
        // Once the catalogue's picture is there (320 x 200, where the host's
        // text screen before it is 720 x 400) it waits for a key.
        int shots = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        shown = eventually_until(deadline, [&] {
          xdotool("key --window " + window + " ctrl+F5");
          char name[32];
          std::snprintf(name, sizeof name, "kel_em-%04d.png", shots + 1);
          if (!eventually_until(deadline, [&] { return png_width(dir_ / name) > 0; })) return false;
          ++shots;
          return png_width(dir_ / name) == 320;
        });
        closed = close_window(display_->name(), std::stoul(window));
      },
      observer);
  EXPECT_TRUE(shown) << errors_;
  ASSERT_TRUE(closed) << errors_;
  EXPECT_EQ(status, 0) << errors_;
  ASSERT_TRUE(observed);
  for (int v = 0; v < 256; ++v) {
    EXPECT_EQ(after[size_t(v)], before[size_t(v)]) << "INT " << std::hex << v;
  }
}

TEST_F(WindowMachineTest, TypedLettersMouseAndPrintScreenReachTheProgram) {
  ProbeLog probe;
  g_probe = &probe;
  const int status = run_in_window({&kProbe, "PROBE.EXE"}, [&] {
    const std::string window = find_window("^kel_em - PROBE.EXE");
    if (window.empty()) return;
    // A French keyboard: é is the key of 2, ù the one right of M, and their
    // letters come through the layout as typed text.
    set_layout("fr");
    xdotool("type --window " + window + " --delay 30 'aéèàçù'");
    eventually([&] { return probe.character_count >= 6; });
    xdotool("key --window " + window + " Print");
    eventually([&] { return probe.print_screens >= 1; });
    // The middle of the window is the middle of the picture whatever the
    // borders are.
    std::istringstream geometry(xdotool("getwindowgeometry --shell " + window));
    int width = 0, height = 0;
    for (std::string line; std::getline(geometry, line);) {
      if (line.rfind("WIDTH=", 0) == 0) width = std::stoi(line.substr(6));
      if (line.rfind("HEIGHT=", 0) == 0) height = std::stoi(line.substr(7));
    }
    xdotool("mousemove --window " + window + " " + std::to_string(width / 2) + " " +
            std::to_string(height / 2));
    xdotool("mousedown --window " + window + " 1");
    eventually([&] { return probe.clicked.load(); });
    xdotool("mouseup --window " + window + " 1");
    xdotool("key --window " + window + " Escape");
    set_layout("us");
  });
  g_probe = nullptr;
  EXPECT_EQ(status, 0) << errors_;
  // é è à ç ù in code page 437.
  EXPECT_EQ(probe.characters, (std::vector<uint8_t>{'a', 0x82, 0x8A, 0x85, 0x87, 0x97}));
  EXPECT_EQ(probe.print_screens, 1);
  ASSERT_TRUE(probe.clicked);
  EXPECT_NEAR(probe.click_x, 160, 1);
  EXPECT_NEAR(probe.click_y, 100, 1);
}

// On a US keyboard, typed: each key gives its cap's letter; positional: the
// MO5's AZERTY key at its place, so Q gives a, A gives q, Shift+W gives Z.
// The digits are the MO5's unshifted either way.
TEST_F(WindowMachineTest, ThePositionalMappingTypesTheMo5KeyAtEachPlace) {
  const struct {
    const char* mapping;
    std::vector<uint8_t> want;
  } cases[] = {
      {"typed", {'q', 'a', 'W', '1', 'm'}},
      {"positional", {'a', 'q', 'Z', '1', ','}},
  };
  set_layout("us");
  for (const auto& c : cases) {
    const fs::path config = dir_ / c.mapping;
    fs::create_directories(config / "kel_em");
    std::ofstream(config / "kel_em" / "kel_em.conf")
        << "[window]\nkeyboard = " << c.mapping << "\n";
    ProbeLog probe;
    g_probe = &probe;
    const int status =
        run_in_window({&kProbe, "PROBE.EXE"},
                      [&] {
                        const std::string window = find_window("^kel_em - PROBE.EXE");
                        if (window.empty()) return;
                        xdotool("key --window " + window + " --delay 30 q a shift+w 1 m");
                        eventually([&] { return probe.character_count >= 5; });
                        xdotool("key --window " + window + " Escape");
                      },
                      {}, {}, {{"XDG_CONFIG_HOME", config.string()}});
    g_probe = nullptr;
    EXPECT_EQ(status, 0) << errors_;
    EXPECT_EQ(probe.characters, c.want) << c.mapping;
  }
}

}  // namespace

namespace {

// The window point over the middle of MO5 pixel (x, y) of a 320x200 picture.
struct WindowPoint {
  int x, y;
};
WindowPoint window_point(const front::DisplayRect& r, int x, int y) {
  return {r.x + (2 * x + 1) * r.width / 640, r.y + (2 * y + 1) * r.height / 400};
}

// The mouse over the picture is the light pen: the host's arrow points at
// the MO5 pixel under it, and the desktop's cursor is hidden over the picture
// until the host leaves graphics mode.
TEST_F(WindowMachineTest, TheArrowFollowsTheMouseOverThePicture) {
  PenLog pen;
  g_pen = &pen;
  constexpr int kX = 100, kY = 60;
  bool arrow_seen = false;
  const int status = run_in_window(
      {&kKelEmHost, "KEL_EM.EXE"},
      [&] {
        const std::string window = find_window("^kel_em - ");
        if (window.empty() || !eventually([&] { return pen.polling.load(); })) return;
        std::istringstream geometry(xdotool("getwindowgeometry --shell " + window));
        int width = 0, height = 0;
        for (std::string line; std::getline(geometry, line);) {
          if (line.rfind("WIDTH=", 0) == 0) width = std::stoi(line.substr(6));
          if (line.rfind("HEIGHT=", 0) == 0) height = std::stoi(line.substr(7));
        }
        const front::DisplayRect rect = front::display_rect(width, height, 320, 200);
        const auto move_to = [&](int x, int y) {
          const WindowPoint p = window_point(rect, x, y);
          xdotool("mousemove --window " + window + " " + std::to_string(p.x) + " " +
                  std::to_string(p.y));
          return eventually([&] { return pen.x == x && pen.y == y; });
        };
        // The first move lifts the pen onto the screen, the poll shows the
        // pointer, the next move brings it under the mouse.
        if (!move_to(90, 50) || !move_to(kX, kY)) return;
        // The arrow of shape 1, its tip on the pixel: rows of its 16 x 8 block.
        const uint16_t rows[8] = {0x8000, 0xC000, 0xE000, 0xF000, 0xE000, 0xA000, 0x2000, 0x2000};
        int shots = 0;
        arrow_seen = eventually([&] {
          xdotool("key --window " + window + " ctrl+F5");
          char name[32];
          std::snprintf(name, sizeof name, "kel_em-%04d.png", ++shots);
          int w = 0;
          std::vector<uint32_t> pixels;
          if (!eventually([&] { return !(pixels = png_pixels(dir_ / name, &w)).empty(); }) ||
              w != 320) {
            return false;
          }
          for (int line = 0; line < 8; ++line) {
            for (int i = 0; i < 16; ++i) {
              const bool arrow = (rows[line] & (0x8000 >> i)) != 0;
              const bool lit = pixels[size_t((kY + line) * 320 + kX + i)] != 0;
              if (arrow != lit) return false;
            }
          }
          return true;
        });
        xdotool("key --window " + window + " Escape");
      },
      {}, {{"kel.BAB", nullptr, pen_client}});
  g_pen = nullptr;
  EXPECT_EQ(status, 0) << errors_;
  EXPECT_TRUE(arrow_seen) << "the pen at " << pen.x << "," << pen.y;
  EXPECT_EQ(pen.cursor_in_graphics, SDL_DISABLE);
  EXPECT_EQ(pen.cursor_in_text, SDL_ENABLE);
}

}  // namespace

namespace {

// The BIOS tick count as the clock program last read it.
std::atomic<uint32_t> g_ticks{0};

// Shows the BIOS tick count at the top left of the text screen, reading it
// again and again, until Escape.
int clock_main() {
  for (;;) {
    sys::Regs r;
    r.ah() = 0x00;
    sys::int86(0x1A, r);
    const uint32_t ticks = uint32_t(r.cx) << 16 | r.dx;
    g_ticks = ticks;
    char digits[16];
    const int n = std::snprintf(digits, sizeof digits, "%10u", unsigned(ticks));
    for (int i = 0; i < n; ++i)
      sys::poke8(sys::far_ptr(0xB800, uint16_t(2 * i)), uint8_t(digits[i]));
    r = {};
    r.ah() = 0x01;
    sys::int86(0x16, r);
    if (r.flags & sys::kZeroFlag) continue;
    r = {};
    r.ah() = 0x00;
    sys::int86(0x16, r);
    if (r.al() == 0x1B) return 0;
  }
}

SYS_DEFINE_PROGRAM(kClock, "clock", &clock_main, NoFarData);

// Alt+Pause stops the machine: its clock stands, so no tick comes, and the
// picture with it; going on, the clock goes on from where it stood. Alt+F12
// held runs it faster than real time.
TEST_F(WindowMachineTest, PauseHoldsTheClockAndThePictureAndFastForwardHurries) {
  uint32_t before_pause = 0, paused_later = 0, gone_on = 0, fast = 0, before_fast = 0;
  bool pictures_held = false, pictures_moved = false;
  // Machine ticks against wall time from the run's start, and the wall time
  // paused and fast-forwarded.
  using Clock = std::chrono::steady_clock;
  Clock::time_point started;
  Clock::duration paused{}, hurried{}, until_fast{};
  front::RunObserver observer;
  observer.before = [&](pc::ProgramRuntime&) { started = Clock::now(); };
  const int status = run_in_window(
      {&kClock, "CLOCK.EXE"},
      [&] {
        const std::string window = find_window("^kel_em - CLOCK.EXE");
        if (window.empty() || !eventually([] { return g_ticks > 5; })) return;
        int shots = 0;
        const auto shot = [&] {
          char name[32];
          std::snprintf(name, sizeof name, "kel_em-%04d.png", ++shots);
          xdotool("key --window " + window + " ctrl+F5");
          int width = 0;
          std::vector<uint32_t> pixels;
          eventually([&] { return !(pixels = png_pixels(dir_ / name, &width)).empty(); });
          return pixels;
        };
        const auto pause_start = Clock::now();
        xdotool("key --window " + window + " alt+Pause");
        if (!eventually([&] {
              return xdotool("getwindowname " + window).find(" - paused") != std::string::npos;
            })) {
          return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        before_pause = g_ticks;
        const auto held = shot();
        std::this_thread::sleep_for(std::chrono::seconds(1));  // 18 ticks, were the clock going
        paused_later = g_ticks;
        pictures_held = !held.empty() && shot() == held;
        xdotool("key --window " + window + " alt+Pause");
        paused = Clock::now() - pause_start;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        gone_on = g_ticks;
        pictures_moved = shot() != held;
        const uint32_t at_fast = g_ticks;
        const auto fast_start = Clock::now();
        before_fast = at_fast;
        until_fast = fast_start - started;
        xdotool("keydown --window " + window + " alt+F12");
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        xdotool("keyup --window " + window + " alt+F12");
        hurried = Clock::now() - fast_start;
        fast = g_ticks - at_fast;
        xdotool("key --window " + window + " Escape");
      },
      observer);
  EXPECT_EQ(status, 0) << errors_;
  EXPECT_GT(before_pause, 5u);
  EXPECT_EQ(paused_later, before_pause);
  EXPECT_TRUE(pictures_held);
  EXPECT_TRUE(pictures_moved);
  // Half a second goes on from the tick it stood at: about 9 ticks, not the
  // 27 of the time paused as well.
  EXPECT_GT(gone_on, paused_later);
  EXPECT_LE(gone_on - paused_later, 15u);
  // Four times real time: about 36 ticks in half a second.
  EXPECT_GT(fast, 20u) << "ticks in half a second of fast forward";
  // The time paused is never caught up: up to the fast-forward the machine
  // has counted no more ticks than the wall time since its start less the
  // 1.2 s that were surely paused (while the title said so) holds, give or
  // take the keys' way through the X server. Only this bound is checked: a
  // machine that falls behind on a loaded computer is not wrong here.
  const auto ms = [](Clock::duration d) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
  };
  EXPECT_LT(before_fast * 54.925, double(ms(until_fast) - 1200 + 300))
      << "paused " << ms(paused) << " ms, fast " << ms(hurried) << " ms";
}

}  // namespace

namespace {

// The desktop cursor's state as the client saw it, before and while it
// polls the light pen.
struct CursorLog {
  std::atomic<bool> in_graphics{false};
  std::atomic<int> before_polling{-1};
  std::atomic<bool> polling{false};
  std::atomic<int> while_polling{-1};
};
CursorLog* g_cursor = nullptr;

// In graphics mode (the host's event handler given to the driver) waits for
// a key without polling the pen, as the catalogue does; then polls it until
// the next key.
int poll_later_client() {
  host_service(10);
  g_cursor->in_graphics = true;
  while (host_service(25).al() == 0) g_cursor->before_polling = SDL_ShowCursor(SDL_QUERY);
  host_service(27);
  for (;;) {
    host_service(19);
    g_cursor->polling = true;
    g_cursor->while_polling = SDL_ShowCursor(SDL_QUERY);
    if (host_service(25).al() != 0) break;
  }
  host_service(27);
  host_service(29);
  return 0;
}

// The desktop's cursor shows over the picture until the host draws a
// pointer of its own, which it does only once the pen is polled.
TEST_F(WindowMachineTest, TheDesktopCursorShowsUntilTheHostDrawsItsOwnPointer) {
  CursorLog cursor;
  g_cursor = &cursor;
  const int status = run_in_window(
      {&kKelEmHost, "KEL_EM.EXE"},
      [&] {
        const std::string window = find_window("^kel_em - ");
        if (window.empty() || !eventually([&] { return cursor.in_graphics.load(); })) return;
        xdotool("mousemove --window " + window + " 300 200");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        xdotool("mousemove --window " + window + " 310 210");
        eventually([&] { return cursor.before_polling == SDL_ENABLE; });
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        xdotool("key --window " + window + " a");
        // A move puts the pen on the screen, and its poll then shows the arrow.
        int x = 300;
        eventually([&] {
          xdotool("mousemove --window " + window + " " + std::to_string(x += 4) + " 200");
          return cursor.polling && cursor.while_polling == SDL_DISABLE;
        });
        xdotool("key --window " + window + " Escape");
      },
      {}, {{"kel.BAB", nullptr, poll_later_client}});
  g_cursor = nullptr;
  EXPECT_EQ(status, 0) << errors_;
  EXPECT_EQ(cursor.before_polling, SDL_ENABLE);
  EXPECT_EQ(cursor.while_polling, SDL_DISABLE);
}

}  // namespace
