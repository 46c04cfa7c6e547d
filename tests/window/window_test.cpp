// kel_em in a window, as a user meets it: on an X server of its own (Xvfb),
// with keys sent by xdotool. The pictures the window's screenshot key writes
// are compared with the pictures a headless run writes in the same states.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "front/window/display_layout.h"
#include "pc/video/picture.h"
#include "test_display.h"
#include "tests/support/apng_file.h"
#include "tests/support/catalogue_keys.h"
#include "tests/support/picture_text.h"
#include "tests/support/sound_log.h"
#include "tests/support/temp_dir.h"
#include "tests/support/video_file.h"
#include "tests/support/wav_file.h"
#include "x_close.h"

namespace {

namespace fs = std::filesystem;

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
  friend bool operator==(const Image&, const Image&) = default;
};

// The picture of a PNG file, or an empty one when there is none (yet).
Image read_png(const fs::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return {};
  image.format = PNG_FORMAT_RGB;
  Image out;
  out.width = int(image.width);
  out.height = int(image.height);
  out.rgb.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) == 0) return {};
  return out;
}

// Runs a program in `dir`, its standard output into `dir`/output.txt and its
// standard error into `dir`/errors.txt (or nowhere when `dir` is empty).
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
            const fs::path& dir) {
  std::vector<std::string> a = args;
  std::vector<std::string> e = env;
  std::vector<char*> argv, envp;
  for (std::string& s : a) argv.push_back(s.data());
  argv.push_back(nullptr);
  for (std::string& s : e) envp.push_back(s.data());
  envp.push_back(nullptr);
  const std::string d = dir.string();
  const pid_t child = fork();
  if (child == 0) {
    if (!d.empty() && chdir(d.c_str()) != 0) _exit(126);
    const int out =
        open(d.empty() ? "/dev/null" : "output.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err =
        open(d.empty() ? "/dev/null" : "errors.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(126);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  return child;
}

int wait_status(pid_t child) {
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// The exit status of a child that should end within seconds; -1, and the
// child killed, when it does not.
int wait_status_soon(pid_t child) {
  for (int i = 0; i < 200; ++i) {
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child)
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  kill(child, SIGKILL);
  wait_status(child);
  return -1;
}

class WindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { display_ = std::make_unique<TestDisplay>(); }
  static void TearDownTestSuite() { display_.reset(); }

  WindowTest() {
    fs::create_directories(dir_ / "window");
    fs::create_directories(dir_ / "headless");
    for (const char* d : {"window", "headless"}) {
      fs::copy_file(fs::path(KEL_DISK_DIR) / "kel.BAB", dir_ / d / "kel.BAB");
    }
  }
  void SetUp() override { ASSERT_FALSE(display_->name().empty()) << "Xvfb did not start"; }
  ~WindowTest() override {
    if (kel_em_ > 0) wait_status_soon(kel_em_);  // after a failed assertion
  }
  // Ends the test's kel_em run by its status.
  int kel_em_status() {
    const int status = wait_status_soon(kel_em_);
    kel_em_ = -1;
    return status;
  }

  std::string xdotool(const std::string& args) { return display_->xdotool(args); }

  // Starts kel_em in a window, with these settings besides, and waits for
  // the catalogue's; its window's id, empty on failure.
  std::string start_window(const std::vector<std::string>& settings = {}) {
    // The first of two settings of one name is the one that counts.
    // The runaway client is a native program.
    std::vector<std::string> env = settings;
    env.insert(env.end(), {"KEL_EM_OUTPUT=" + (dir_ / "window").string(), "KEL_EM_DISPLAY=window",
                           "DISPLAY=" + display_->name(), "SDL_AUDIODRIVER=dummy",
                           "KEL_EM_NATIVE_PROGRAMS=on"});
    kel_em_ = spawn({KEL_EM_PATH}, env, dir_ / "window");
    return display_->find_window("^kel_em - ");
  }

  std::string title(const std::string& window) {
    std::string t = xdotool("getwindowname " + window);
    if (!t.empty() && t.back() == '\n') t.pop_back();
    return t;
  }

  // The rows of the window that hold light grey pixels, the colour of the
  // window's own texts.
  std::set<int> grey_rows(const std::string& window) {
    int w = 0, h = 0;
    std::vector<uint32_t> pixels;
    std::set<int> rows;
    if (!window_pixels(display_->name(), std::stoul(window), &w, &h, &pixels)) return rows;
    for (size_t i = 0; i < pixels.size(); ++i) {
      if (pixels[i] == 0xE0E0E0) rows.insert(int(i / size_t(w)));
    }
    return rows;
  }

  // The rightmost column of the window that holds light grey pixels; -1 for
  // none, -2 when the window cannot be read.
  int grey_right(const std::string& window) {
    int w = 0, h = 0;
    std::vector<uint32_t> pixels;
    if (!window_pixels(display_->name(), std::stoul(window), &w, &h, &pixels)) return -2;
    int right = -1;
    for (size_t i = 0; i < pixels.size(); ++i) {
      if (pixels[i] == 0xE0E0E0) right = std::max(right, int(i % size_t(w)));
    }
    return right;
  }

  // A message of `said` (one byte a glyph) and the full path of `file`
  // reaches `right` as far as its last glyph, in 8x8 glyphs twice their size
  // 8 pixels in from the picture's edge: on one line where the window has
  // room for it, else the path on a line of its own.
  void expect_message_width(const std::string& window, int right, const std::string& said,
                            const fs::path& file) {
    const std::string path = file.string();
    const int glyphs = grey_rows(window).size() > 16 ? int(path.size()) : int((said + path).size());
    EXPECT_GE(right, 8 + glyphs * 16) << "the message ends before its last letter";
    EXPECT_LT(right, 8 + (glyphs + 1) * 16) << "the message ends after its last letter";
  }

  // Takes a screenshot with `keys` and waits for its file.
  Image shot(const std::string& window, const std::string& keys, const char* file) {
    const fs::path path = dir_ / "window" / file;
    xdotool("key --window " + window + " " + keys);
    Image image;
    eventually([&] { return (image = read_png(path)).width > 0; });
    return image;
  }

  static std::unique_ptr<TestDisplay> display_;
  pid_t kel_em_ = -1;
  test_support::TempDir temp_{"kel_em_window_test"};
  const fs::path dir_ = temp_.path();
};

std::unique_ptr<TestDisplay> WindowTest::display_;

// A directory of its own with a short path (/tmp/kXXXXXX), which a window's
// message holds on one line; removed with what it holds. Its path is empty
// when it could not be made.
struct ShortDir {
  ShortDir() {
    char name[] = "/tmp/kXXXXXX";
    if (mkdtemp(name) != nullptr) path = name;
  }
  ~ShortDir() {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
  ShortDir(const ShortDir&) = delete;
  ShortDir& operator=(const ShortDir&) = delete;
  fs::path path;
};

TEST_F(WindowTest, ShowsTheCatalogueMovesOnAnArrowKeyAndEndsOnCtrlF9) {
  // The same states headless: the catalogue drawn, then moved down one title.
  std::ofstream(dir_ / "script.txt") << "sync\nshot start.png\nkey Down\nsync\nshot moved.png\n";
  const pid_t headless = spawn(
      {KEL_EM_PATH}, {"KEL_EM_DISPLAY=headless", "KEL_EM_SCRIPT=" + (dir_ / "script.txt").string()},
      dir_ / "headless");
  wait_status(headless);
  const Image start = read_png(dir_ / "headless" / "start.png");
  const Image moved = read_png(dir_ / "headless" / "moved.png");
  ASSERT_GT(start.width, 0);
  ASSERT_NE(start, moved);

  const std::string window = start_window();
  ASSERT_FALSE(window.empty());

  // Screenshots until the picture is the one expected (the catalogue takes a
  // moment to start, and a key a moment to be handled), for 10 s in all.
  int shots = 0;
  const auto shows = [&](const Image& expected) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    return eventually_until(deadline, [&] {
      xdotool("key --window " + window + " ctrl+F5");
      char name[32];
      std::snprintf(name, sizeof name, "kel_em-%04d.png", shots + 1);
      const fs::path file = dir_ / "window" / name;
      if (!eventually_until(deadline, [&] { return read_png(file).width > 0; })) return false;
      ++shots;
      return read_png(file) == expected;
    });
  };
  EXPECT_TRUE(shows(start));
  xdotool("key --window " + window + " Down");
  EXPECT_TRUE(shows(moved));

  xdotool("key --window " + window + " ctrl+F9");
  EXPECT_EQ(kel_em_status(), 0);
}

TEST_F(WindowTest, ClosingTheWindowEndsTheRunAsCtrlF9Does) {
  const std::string window = start_window();
  ASSERT_FALSE(window.empty());
  // A screenshot shows that kel_em handles this window's events.
  ASSERT_TRUE(eventually([&] {
    xdotool("key --window " + window + " ctrl+F5");
    return fs::exists(dir_ / "window" / "kel_em-0001.png");
  }));
  ASSERT_TRUE(close_window(display_->name(), std::stoul(window)));
  EXPECT_EQ(kel_em_status(), 0);
  EXPECT_TRUE(xdotool("search --name '^kel_em'").empty());
}

// A client that never gives the machine back does not freeze the window: it
// still answers (a screenshot), and closing it or Ctrl+F9 ends the client's
// process at once and then the run; so too a DOS client caught in a loop on
// the processor (JMP $).
TEST_F(WindowTest, ARunawayClientEndsAtOnceOnCtrlF9OrClose) {
  for (const bool dos : {false, true}) {
    for (const bool by_close : {false, true}) {
      SCOPED_TRACE(std::string(dos ? "DOS client, " : "native client, ") +
                   (by_close ? "close" : "Ctrl+F9"));
      if (dos) {
        std::ofstream(dir_ / "window" / "kel.BAB", std::ios::binary | std::ios::trunc)
            << "\xEB\xFE";
      } else {
        fs::copy_file(RUNAWAY_PATH, dir_ / "window" / "kel.BAB",
                      fs::copy_options::overwrite_existing);
      }
      fs::remove(dir_ / "window" / "kel_em-0001.png");
      const std::string window = start_window();
      ASSERT_FALSE(window.empty());
      ASSERT_TRUE(eventually([&] {
        xdotool("key --window " + window + " ctrl+F5");
        return fs::exists(dir_ / "window" / "kel_em-0001.png");
      }));
      if (by_close) {
        ASSERT_TRUE(close_window(display_->name(), std::stoul(window)));
      } else {
        xdotool("key --window " + window + " ctrl+F9");
      }
      EXPECT_EQ(kel_em_status(), 0);
    }
  }
}

// KEL_EM_TIMEOUT counts the time a program keeps the machine, not the time
// the user held it paused.
TEST_F(WindowTest, TheTimeoutLeavesOutTheTimePaused) {
  fs::copy_file(RUNAWAY_PATH, dir_ / "window" / "kel.BAB", fs::copy_options::overwrite_existing);
  const std::string window = start_window({"KEL_EM_TIMEOUT=2"});
  ASSERT_FALSE(window.empty());
  xdotool("key --window " + window + " alt+Pause");
  ASSERT_TRUE(eventually(
      [&] { return xdotool("getwindowname " + window).find(" - paused") != std::string::npos; }));
  std::this_thread::sleep_for(std::chrono::seconds(3));
  xdotool("key --window " + window + " alt+Pause");
  const auto resumed = std::chrono::steady_clock::now();
  EXPECT_EQ(kel_em_status(), 6);
  // What was left of the 2 s when the pause began, not at once.
  EXPECT_GT(std::chrono::steady_clock::now() - resumed, std::chrono::milliseconds(800));
}

// The title names the program running, and says when the mouse is captured,
// the machine paused or the keys recorded, with the key that undoes it.
TEST_F(WindowTest, TheTitleNamesTheProgramAndSaysWhatTheKeysDid) {
  // A short output folder, so that the file's full path, which the
  // screenshot's message names, fits on a line of its own.
  const ShortDir short_dir;
  ASSERT_FALSE(short_dir.path.empty());
  const fs::path output = short_dir.path;
  const std::string window = start_window({"KEL_EM_OUTPUT=" + output.string()});
  ASSERT_FALSE(window.empty());
  const std::string plain = "kel_em - kel.BAB (vga)";
  const auto titled = [&](const std::string& expected) {
    return eventually([&] { return title(window) == expected; });
  };
  EXPECT_TRUE(titled(plain)) << title(window);
  xdotool("key --window " + window + " ctrl+F10");
  EXPECT_TRUE(titled(plain + " - mouse captured, Ctrl+F10 releases it")) << title(window);
  xdotool("key --window " + window + " ctrl+F10");
  EXPECT_TRUE(titled(plain)) << title(window);
  xdotool("key --window " + window + " alt+Pause");
  EXPECT_TRUE(titled(plain + " - paused, Alt+Pause goes on")) << title(window);
  xdotool("key --window " + window + " alt+Pause");
  EXPECT_TRUE(titled(plain)) << title(window);

  // A screenshot goes into the output folder and is confirmed over the
  // picture, for a while: its message's light grey (no colour of a PC
  // display) reaches as far right as its text, "screenshot " and the file's
  // full path, in 8x8 glyphs twice their size, a glyph's width in from 8
  // pixels off the picture's edge.
  const auto message_right = [&] { return grey_right(window); };
  // (Going on from the pause had its own message.)
  EXPECT_TRUE(eventually([&] { return message_right() == -1; }));
  xdotool("key --window " + window + " ctrl+F5");
  int right = -1;
  EXPECT_TRUE(eventually([&] { return (right = message_right()) >= 0; }));
  EXPECT_TRUE(eventually([&] { return read_png(output / "kel_em-0001.png").width == 320; }));
  EXPECT_FALSE(fs::exists(dir_ / "window" / "kel_em-0001.png")) << "into the drive";
  expect_message_width(window, right, "screenshot ", output / "kel_em-0001.png");
  EXPECT_TRUE(eventually([&] { return message_right() == -1; })) << "the message stays";
  xdotool("key --window " + window + " ctrl+F9");
  EXPECT_EQ(kel_em_status(), 0);
  EXPECT_EQ(test_support::read_file(dir_ / "window" / "errors.txt"), "");
}

// With a French locale the title and the messages over the picture are in
// French, their accents one glyph each: "capture d'\xC3\xA9cran " and the
// file's path is a glyph narrower than its bytes (the window's lines hold
// it where it fits).
TEST_F(WindowTest, InAFrenchLocaleTheTitleAndTheMessagesAreFrench) {
  // A short output folder, so that the path fits on a line.
  const ShortDir short_dir;
  ASSERT_FALSE(short_dir.path.empty());
  const fs::path output = short_dir.path;
  const std::string window = start_window({"LANG=fr_FR.UTF-8", "KEL_EM_OUTPUT=" + output.string()});
  ASSERT_FALSE(window.empty());
  const std::string plain = "kel_em - kel.BAB (vga)";
  const auto titled = [&](const std::string& expected) {
    return eventually([&] { return title(window) == expected; });
  };
  EXPECT_TRUE(titled(plain)) << title(window);
  xdotool("key --window " + window + " alt+Pause");
  EXPECT_TRUE(titled(plain + " - en pause, Alt+Pause pour reprendre")) << title(window);
  xdotool("key --window " + window + " alt+Pause");
  EXPECT_TRUE(titled(plain)) << title(window);
  EXPECT_TRUE(eventually([&] { return grey_right(window) == -1; }));
  xdotool("key --window " + window + " ctrl+F5");
  int right = -1;
  EXPECT_TRUE(eventually([&] { return (right = grey_right(window)) >= 0; }));
  // The accent is one glyph.
  expect_message_width(window, right, "capture d'?cran ", output / "kel_em-0001.png");
  xdotool("key --window " + window + " ctrl+F9");
  EXPECT_EQ(kel_em_status(), 0);
  EXPECT_EQ(test_support::read_file(dir_ / "window" / "errors.txt"), "");
}

// An output folder that cannot be made is said over the picture, at length,
// and on standard error with its path and why, for a screenshot as for a
// printout (Print Screen), which is then lost.
TEST_F(WindowTest, AnOutputFolderThatCannotBeMadeIsSaidInTheWindow) {
  struct Case {
    const char* key;
    const char* said;  // how the line on standard error starts
    int status;
  };
  test_support::write_file(dir_ / "window" / "blocker", "a file");
  const fs::path output = dir_ / "window" / "blocker" / "out";
  for (const Case& c :
       {Case{"ctrl+F5", "kel_em: no screenshot: ", 0}, Case{"Print", "kel_em: printer: ", 2}}) {
    SCOPED_TRACE(c.key);
    const std::string window = start_window({"KEL_EM_OUTPUT=" + output.string()});
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(eventually([&] { return title(window) == "kel_em - kel.BAB (vga)"; }));
    ASSERT_TRUE(eventually([&] { return grey_rows(window).empty(); }));
    xdotool("key --window " + window + " " + c.key);
    // More rows than one line of glyphs twice their size could hold.
    std::set<int> rows;
    EXPECT_TRUE(eventually([&] { return (rows = grey_rows(window)).size() > 16 * 2; }))
        << rows.size();
    xdotool("key --window " + window + " ctrl+F9");
    EXPECT_EQ(kel_em_status(), c.status);
    const std::string errors = test_support::read_file(dir_ / "window" / "errors.txt");
    EXPECT_NE(errors.find(std::string(c.said) + "the output folder " + output.string() +
                          " cannot be made: Not a directory; name another with KEL_EM_OUTPUT"),
              std::string::npos)
        << errors;
  }
}

struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> rgb;
  uint32_t at(int x, int y) const { return rgb[size_t(y) * size_t(width) + size_t(x)]; }
};

Pixels pixels_of(const Image& image) {
  Pixels p{image.width, image.height, {}};
  for (size_t i = 0; i + 2 < image.rgb.size(); i += 3) {
    p.rgb.push_back(uint32_t(image.rgb[i] << 16 | image.rgb[i + 1] << 8 | image.rgb[i + 2]));
  }
  return p;
}

int channel(uint32_t c, int shift) {
  return int((c >> shift) & 0xFF);
}

// Where xdotool's --shell output puts a window or the pointer.
struct Place {
  int x = 0, y = 0, width = 0, height = 0;
  std::string window;  // the window under the pointer
  friend bool operator==(const Place&, const Place&) = default;
};

std::ostream& operator<<(std::ostream& os, const Place& p) {
  return os << p.width << "x" << p.height << "+" << p.x << "+" << p.y;
}

Place place_of(const std::string& shell) {
  Place p;
  std::istringstream lines(shell);
  for (std::string line; std::getline(lines, line);) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
    if (key == "WINDOW") p.window = value;
    if (value.empty() || value.find_first_not_of("-0123456789") != std::string::npos) continue;
    if (key == "X") p.x = std::stoi(value);
    if (key == "Y") p.y = std::stoi(value);
    if (key == "WIDTH") p.width = std::stoi(value);
    if (key == "HEIGHT") p.height = std::stoi(value);
  }
  return p;
}

// The mouse is the light pen where the desktop's pointer is over the
// picture, without being captured: on the drawing board the click that
// focuses the window draws nothing, the clicks and strokes after it draw
// under the pointer, and the pointer leaves the window whenever it goes
// elsewhere.
TEST_F(WindowTest, ThePointerIsThePenAndComesAndGoesFreely) {
  fs::copy_file(fs::path(KEL_DISK_DIR) / "OPRESTE.ZUK", dir_ / "window" / "OPRESTE.ZUK");
  const std::string window = start_window();
  ASSERT_FALSE(window.empty());
  const std::string plain = "kel_em - kel.BAB (vga)";
  ASSERT_TRUE(eventually([&] { return title(window) == plain; })) << title(window);
  std::string keys;
  for (const auto& k : test_support::keys_to_entry(test_support::first_entry_of("OPRESTE.ZUK"))) {
    keys += std::string(" ") + k.script_name;
  }
  xdotool("key --window " + window + " --delay 150" + keys + " Return");
  // The board's title row, read from the adapter's picture.
  int shots = 0;
  std::string board_title;
  ASSERT_TRUE(eventually([&] {
    char name[32];
    std::snprintf(name, sizeof name, "kel_em-%04d.png", ++shots);
    const Pixels p = pixels_of(shot(window, "ctrl+F5", name));
    if (p.width != 320) return false;
    pc::Picture picture;
    picture.resize(p.width, p.height);
    picture.pixels = p.rgb;
    board_title = host_test::picture_text(picture, host_test::Screen::kEga, 0, p.at(0, 0), 0, 17);
    return board_title == " PLANCHE A DESSIN";
  })) << board_title;

  const Place geometry = place_of(xdotool("getwindowgeometry --shell " + window));
  const front::DisplayRect r = front::display_rect(geometry.width, geometry.height, 320, 200);
  // The window point over the middle of MO5 pixel (x, y).
  const auto move_to = [&](int x, int y) {
    xdotool("mousemove --window " + window + " " +
            std::to_string(r.x + (2 * x + 1) * r.width / 640) + " " +
            std::to_string(r.y + (2 * y + 1) * r.height / 400));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  };
  // Another window takes the keyboard; SDL tells of a lost focus only after
  // a while (it waits to see whether the focus comes back).
  void* taker = open_focus_taker(display_->name());
  ASSERT_NE(taker, nullptr);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  constexpr int kFocusX = 100, kFocusY = 60;
  move_to(kFocusX, kFocusY);
  xdotool("click 1");
  // With no window manager, kel_em takes the focus itself.
  EXPECT_TRUE(eventually([&] {
    std::string focus = xdotool("getwindowfocus");
    return focus.substr(0, focus.find('\n')) == window;
  }));
  close_focus_taker(taker);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  constexpr int kDotX = 200, kDotY = 60;
  move_to(kDotX, kDotY);
  xdotool("click 1");
  // A stroke from (40, 140) to (140, 140).
  move_to(40, 140);
  xdotool("mousedown 1");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  move_to(140, 140);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  xdotool("mouseup 1");

  // Off the window, the pointer is where it was sent: nothing holds it.
  xdotool("mousemove 5 5");
  const Place pointer = place_of(xdotool("getmouselocation --shell"));
  EXPECT_EQ(pointer.x, 5);
  EXPECT_EQ(pointer.y, 5);
  EXPECT_NE(pointer.window, window);
  EXPECT_EQ(title(window).find("captured"), std::string::npos) << title(window);

  // The sheet, rows 8 to 175, as the adapter shows it once the pen's pointer
  // has gone (a pen held still reads as lifted).
  const auto lit_near = [](const Pixels& p, int x, int y, int reach) {
    for (int dy = -reach; dy <= reach; ++dy) {
      for (int dx = -reach; dx <= reach; ++dx) {
        if (p.at(x + dx, y + dy) != 0) return true;
      }
    }
    return false;
  };
  int stray = 0, line_gaps = 0;
  bool dot = false, focus_dot = true;
  EXPECT_TRUE(eventually_until(std::chrono::steady_clock::now() + std::chrono::seconds(15),
                               [&] {
                                 char name[32];
                                 std::snprintf(name, sizeof name, "kel_em-%04d.png", ++shots);
                                 const Pixels p = pixels_of(shot(window, "ctrl+F5", name));
                                 if (p.width != 320) return false;
                                 dot = lit_near(p, kDotX, kDotY, 1);
                                 focus_dot = lit_near(p, kFocusX, kFocusY, 3);
                                 line_gaps = 0;
                                 for (int x = 40; x <= 140; ++x)
                                   line_gaps += !lit_near(p, x, 140, 1);
                                 stray = 0;
                                 for (int y = 8; y <= 175; ++y) {
                                   for (int x = 0; x < 320; ++x) {
                                     const bool on_dot =
                                         std::abs(x - kDotX) <= 2 && std::abs(y - kDotY) <= 2;
                                     const bool on_line =
                                         x >= 38 && x <= 142 && std::abs(y - 140) <= 2;
                                     stray += p.at(x, y) != 0 && !on_dot && !on_line;
                                   }
                                 }
                                 return dot && !focus_dot && line_gaps == 0 && stray == 0;
                               }))
      << "dot " << dot << ", at the focusing click " << focus_dot << ", gaps in the stroke "
      << line_gaps << ", stray pixels " << stray;
  xdotool("key --window " + window + " Escape");
  xdotool("key --window " + window + " ctrl+F9");
  EXPECT_EQ(kel_em_status(), 0);
}

// The mouse captured, by the capture_mouse setting's click or by Ctrl+F10,
// stays in the window whatever moves it, and the title says so; Ctrl+F10
// lets it go.
TEST_F(WindowTest, CtrlF10OrTheSettingsClickCapturesTheMouseAndCtrlF10ReleasesIt) {
  for (const bool by_setting : {false, true}) {
    SCOPED_TRACE(by_setting ? "capture_mouse = on, a click" : "Ctrl+F10");
    std::ofstream(dir_ / "window" / "kel_em.conf")
        << "[window]\ncapture_mouse = " << (by_setting ? "on" : "off") << "\n";
    const std::string window = start_window({"KEL_EM_CONFIG=kel_em.conf"});
    ASSERT_FALSE(window.empty());
    const std::string plain = "kel_em - kel.BAB (vga)";
    const std::string captured = plain + " - mouse captured, Ctrl+F10 releases it";
    ASSERT_TRUE(eventually([&] { return title(window) == plain; })) << title(window);
    const Place geometry = place_of(xdotool("getwindowgeometry --shell " + window));
    const auto pointer_after_going_off = [&] {
      xdotool("mousemove 5 5");
      return place_of(xdotool("getmouselocation --shell"));
    };
    // Unless captured, a click in the window leaves the title as it is.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    xdotool("mousemove --window " + window + " 100 100 click 1");
    if (by_setting) {
      EXPECT_TRUE(eventually([&] { return title(window) == captured; })) << title(window);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      EXPECT_EQ(title(window), plain);
      xdotool("key --window " + window + " ctrl+F10");
      EXPECT_TRUE(eventually([&] { return title(window) == captured; })) << title(window);
    }
    // Held at the window's edge.
    const Place held = pointer_after_going_off();
    EXPECT_EQ(held.x, geometry.x);
    EXPECT_EQ(held.y, geometry.y);
    EXPECT_EQ(held.window, window);
    xdotool("key --window " + window + " ctrl+F10");
    EXPECT_TRUE(eventually([&] { return title(window) == plain; })) << title(window);
    const Place freed = pointer_after_going_off();
    EXPECT_EQ(freed.x, 5);
    EXPECT_EQ(freed.y, 5);
    xdotool("key --window " + window + " ctrl+F9");
    EXPECT_EQ(kel_em_status(), 0);
  }
}

// Full screen without a window manager: Alt+Enter, or the full_screen
// setting, has the window cover the screen with the picture centred in it
// (integer scaling leaves black borders on every side), and Alt+Enter again
// gives the window back its size and place.
TEST_F(WindowTest, FullScreenCoversTheScreenAndGivesTheWindowBack) {
  const Place screen = place_of(xdotool("getdisplaygeometry --shell"));
  ASSERT_GT(screen.width, 0);
  const Place whole{0, 0, screen.width, screen.height, ""};
  // A window's place without full screen, as the first run found it.
  Place windowed;
  for (const bool by_setting : {false, true}) {
    SCOPED_TRACE(by_setting ? "full_screen = on" : "Alt+Enter");
    for (const auto& f : fs::directory_iterator(dir_ / "window")) {
      if (f.path().extension() == ".png") fs::remove(f.path());
    }
    std::ofstream(dir_ / "window" / "kel_em.conf")
        << "[window]\nscaling = integer\nfull_screen = " << (by_setting ? "on" : "off") << "\n";
    const std::string window = start_window({"KEL_EM_CONFIG=kel_em.conf"});
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(eventually([&] { return title(window) == "kel_em - kel.BAB (vga)"; }));
    const auto geometry = [&] {
      Place p = place_of(xdotool("getwindowgeometry --shell " + window));
      p.window.clear();
      return p;
    };
    if (!by_setting) {
      windowed = geometry();
      ASSERT_NE(windowed, whole);
      xdotool("key --window " + window + " alt+Return");
    }
    Place full;
    EXPECT_TRUE(eventually([&] { return (full = geometry()) == whole; })) << full;

    // The picture 3 x 3 in the middle, as the adapter has it (below the
    // screenshot's message), black all round.
    const front::DisplayRect r = front::display_rect(screen.width, screen.height, 320, 200,
                                                     {front::Scaling::kInteger, true});
    ASSERT_EQ(r.width, 960);
    ASSERT_GT(r.x, 0);
    ASSERT_GT(r.y, 0);
    int shots = 0, differing = -1, lit_border = -1;
    EXPECT_TRUE(eventually([&] {
      char before[32], after[32];
      std::snprintf(before, sizeof before, "kel_em-%04d.png", ++shots);
      std::snprintf(after, sizeof after, "kel_em-%04d.png", ++shots);
      const Pixels source = pixels_of(shot(window, "ctrl+F5", before));
      int w = 0, h = 0;
      std::vector<uint32_t> screen_pixels;
      if (source.width != 320 ||
          !window_pixels(display_->name(), std::stoul(window), &w, &h, &screen_pixels) ||
          w != screen.width || h != screen.height ||
          pixels_of(shot(window, "ctrl+F5", after)).rgb != source.rgb) {
        return false;
      }
      // The screenshots' messages stand over the picture's top rows, as
      // many lines as their paths take: the picture is compared below them.
      int message_bottom = 0;
      for (size_t i = 0; i < screen_pixels.size(); ++i) {
        if (screen_pixels[i] == 0xE0E0E0) message_bottom = int(i / size_t(w)) + 16;
      }
      differing = lit_border = 0;
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          const uint32_t c = screen_pixels[size_t(y) * size_t(w) + size_t(x)];
          const int px = x - r.x, py = y - r.y;
          if (px < 0 || py < 0 || px >= r.width || py >= r.height) {
            lit_border += c != 0;
          } else if (y > message_bottom) {
            differing += c != source.at(px / 3, py / 3);
          }
        }
      }
      return differing == 0 && lit_border == 0;
    })) << differing
        << " pixels differ, " << lit_border << " lit in the borders";
    xdotool("key --window " + window + " alt+Return");
    Place back;
    EXPECT_TRUE(eventually([&] { return (back = geometry()) == windowed; }))
        << back << " for " << windowed;
    xdotool("key --window " + window + " ctrl+F9");
    EXPECT_EQ(kel_em_status(), 0);
  }
}

// While the machine is paused a PAUSE mark stays at the picture's top right
// corner, after the pause's message has gone; going on takes it off.
TEST_F(WindowTest, APauseMarkStaysWhilePaused) {
  const std::string window = start_window();
  ASSERT_FALSE(window.empty());
  // The light grey of the window's own texts, in the corner where "PAUSE"
  // stands (7 glyphs of 16 pixels, 8 pixels in from the edge) and elsewhere.
  const auto grey = [&](int* corner, int* elsewhere) {
    int w = 0, h = 0;
    std::vector<uint32_t> pixels;
    *corner = *elsewhere = 0;
    if (!window_pixels(display_->name(), std::stoul(window), &w, &h, &pixels)) return false;
    for (size_t i = 0; i < pixels.size(); ++i) {
      if (pixels[i] != 0xE0E0E0) continue;
      const int x = int(i % size_t(w)), y = int(i / size_t(w));
      ++(x >= w - 8 - 7 * 16 && y < 8 + 2 * 16 ? *corner : *elsewhere);
    }
    return true;
  };
  int corner = 0, elsewhere = 0;
  ASSERT_TRUE(eventually([&] { return title(window) == "kel_em - kel.BAB (vga)"; }));
  ASSERT_TRUE(grey(&corner, &elsewhere));
  EXPECT_EQ(corner, 0);
  xdotool("key --window " + window + " alt+Pause");
  EXPECT_TRUE(eventually([&] { return grey(&corner, &elsewhere) && corner > 0 && elsewhere == 0; }))
      << "the mark after the message: " << corner << " in the corner, " << elsewhere
      << " elsewhere";
  xdotool("key --window " + window + " alt+Pause");
  EXPECT_TRUE(eventually([&] { return grey(&corner, &elsewhere) && corner == 0; }));
  xdotool("key --window " + window + " ctrl+F9");
  EXPECT_EQ(kel_em_status(), 0);
}

// Ctrl+F1 shows the window's keys over the middle of the picture, eleven
// lines, until Ctrl+F1 again; the machine's own screenshot has none of it.
TEST_F(WindowTest, CtrlF1ShowsTheWindowsKeys) {
  const std::string window = start_window();
  ASSERT_FALSE(window.empty());
  ASSERT_TRUE(eventually([&] { return title(window) == "kel_em - kel.BAB (vga)"; }));
  xdotool("key --window " + window + " ctrl+F1");
  std::set<int> rows;
  // Eleven lines of 8-pixel glyphs (twice their size where the picture has
  // room): at least 11 x 7 rows, the glyphs' blank lines left out.
  EXPECT_TRUE(eventually([&] { return (rows = grey_rows(window)).size() >= 77; })) << rows.size();
  xdotool("key --window " + window + " ctrl+F5");
  EXPECT_TRUE(eventually([&] { return fs::exists(dir_ / "window" / "kel_em-0001.png"); }));
  xdotool("key --window " + window + " ctrl+F1");
  EXPECT_TRUE(eventually([&] { return grey_rows(window).empty(); })) << "the table stays";
  const Image shot = read_png(dir_ / "window" / "kel_em-0001.png");
  ASSERT_FALSE(shot.rgb.empty());
  for (size_t i = 0; i + 2 < shot.rgb.size(); i += 3) {
    ASSERT_FALSE(shot.rgb[i] == 0xE0 && shot.rgb[i + 1] == 0xE0 && shot.rgb[i + 2] == 0xE0)
        << "the table in the screenshot";
  }
  xdotool("key --window " + window + " ctrl+F9");
  EXPECT_EQ(kel_em_status(), 0);
}

// A program that cannot be started is said in the window too, over the
// picture, at length (which file, where, how to choose the drive), as on
// standard error.
TEST_F(WindowTest, AProgramThatCannotStartIsSaidInTheWindow) {
  fs::remove(dir_ / "window" / "kel.BAB");
  const std::string window = start_window();
  ASSERT_FALSE(window.empty());
  // Several lines of text: more rows than one line of glyphs twice their
  // size could hold.
  std::set<int> rows;
  EXPECT_TRUE(eventually([&] { return (rows = grey_rows(window)).size() > 16 * 2; }))
      << rows.size();
  xdotool("key --window " + window + " ctrl+F9");
  kel_em_status();
  EXPECT_NE(test_support::read_file(dir_ / "window" / "errors.txt")
                .find("kel_em: the program kel.BAB was not found in "),
            std::string::npos);
}

// With pause_when_unfocused the machine pauses while another window has the
// keyboard, and goes on when kel_em's has it again.
TEST_F(WindowTest, ItPausesWhileAnotherWindowHasTheKeyboardWhenSetSo) {
  std::ofstream(dir_ / "window" / "kel_em.conf") << "[window]\npause_when_unfocused = on\n";
  const std::string window = start_window({"KEL_EM_CONFIG=kel_em.conf"});
  ASSERT_FALSE(window.empty());
  const std::string plain = "kel_em - kel.BAB (vga)";
  ASSERT_TRUE(eventually([&] { return title(window) == plain; })) << title(window);
  xdotool("windowfocus --sync " + window);
  void* taker = open_focus_taker(display_->name());
  ASSERT_NE(taker, nullptr);
  EXPECT_TRUE(eventually([&] { return title(window) == plain + " - paused, Alt+Pause goes on"; }))
      << title(window);
  xdotool("windowfocus --sync " + window);
  EXPECT_TRUE(eventually([&] { return title(window) == plain; })) << title(window);
  close_focus_taker(taker);
  xdotool("key --window " + window + " ctrl+F9");
  EXPECT_EQ(kel_em_status(), 0);
}

// No audio device is one line of kel_em's own, not the audio library's.
TEST_F(WindowTest, WithoutAnAudioDeviceOneLineSaysTheSoundIsOff) {
  std::ofstream(dir_ / "window" / "script.txt") << "sync\nkey Esc\n";
  const std::string window =
      start_window({"SDL_AUDIODRIVER=alsa", "AUDIODEV=hw:99", "KEL_EM_SCRIPT=script.txt"});
  EXPECT_EQ(kel_em_status(), 0);
  const std::string errors = test_support::read_file(dir_ / "window" / "errors.txt");
  EXPECT_EQ(errors.rfind("kel_em: sound is off: no audio device (", 0), 0u) << errors;
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
}

// In a sanitizer build the leak checker is on for window runs: what the
// system's libraries keep to the end (D-Bus's buffers, the X and OpenGL
// drivers SDL loads) is not reported, and an allocation of ours that is
// lost still is (kel_em's window runs in these tests end with 0 as well).
TEST_F(WindowTest, TheLeakCheckerTellsTheSystemsLibrariesFromALeakOfOurs) {
#if !defined(KEL_SANITIZED)
  GTEST_SKIP() << "the leak checker is a sanitizer build's";
#else
  const std::vector<std::string> env = {"DISPLAY=" + display_->name(), "SDL_AUDIODRIVER=dummy",
                                        "ASAN_OPTIONS=detect_leaks=1"};
  EXPECT_EQ(wait_status_soon(spawn({LEAK_PROBE_PATH}, env, dir_ / "window")), 0)
      << test_support::read_file(dir_ / "window" / "errors.txt");
  EXPECT_NE(wait_status_soon(spawn({LEAK_PROBE_PATH, "leak"}, env, dir_ / "window")), 0);
  const std::string report = test_support::read_file(dir_ / "window" / "errors.txt");
  EXPECT_NE(report.find("ERROR: LeakSanitizer: detected memory leaks"), std::string::npos)
      << report;
  EXPECT_NE(report.find("leak_on_purpose"), std::string::npos) << report;
  EXPECT_NE(report.find("64 byte(s) leaked in 1 allocation(s)"), std::string::npos) << report;
#endif
}

// A $DISPLAY where no server answers: kel_em says that no window opened and
// why, and goes on headless.
TEST_F(WindowTest, WhereNoWindowOpensItSaysSoAndRunsHeadless) {
  std::ofstream(dir_ / "headless" / "script.txt") << "sync\nshot start.png\nkey Esc\n";
  const pid_t run =
      spawn({KEL_EM_PATH}, {"DISPLAY=:9999", "KEL_EM_SCRIPT=script.txt"}, dir_ / "headless");
  EXPECT_EQ(wait_status_soon(run), 0);
  const std::string errors = test_support::read_file(dir_ / "headless" / "errors.txt");
  EXPECT_EQ(errors.rfind("kel_em: no window could be opened on DISPLAY=:9999 (", 0), 0u) << errors;
  EXPECT_NE(errors.find("); the run goes on headless\n"), std::string::npos) << errors;
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  EXPECT_EQ(read_png(dir_ / "headless" / "start.png").width, 320);

  // Asked for outright, a window that cannot open ends the run at once.
  const pid_t asked =
      spawn({KEL_EM_PATH}, {"DISPLAY=:9999", "KEL_EM_DISPLAY=window"}, dir_ / "headless");
  EXPECT_EQ(wait_status_soon(asked), 2);
  const std::string refused = test_support::read_file(dir_ / "headless" / "errors.txt");
  EXPECT_EQ(refused.rfind(
                "kel_em: KEL_EM_DISPLAY=window: no window could be opened on DISPLAY=:9999: ", 0),
            0u)
      << refused;
  EXPECT_EQ(test_support::read_file(dir_ / "headless" / "output.txt"), "");
}

// What Ctrl+F6 records, KEL_EM_SCRIPT replays headless on the virtual clock
// to the same screenshot.
TEST_F(WindowTest, ARecordingReplaysToTheSameScreenshots) {
  std::ofstream(dir_ / "headless" / "start.txt") << "sync\nshot start.png\n";
  wait_status(spawn({KEL_EM_PATH}, {"KEL_EM_SCRIPT=start.txt"}, dir_ / "headless"));
  const Image start = read_png(dir_ / "headless" / "start.png");
  ASSERT_GT(start.width, 0);

  const std::string window = start_window();
  ASSERT_FALSE(window.empty());
  ASSERT_TRUE(eventually([&] { return title(window) == "kel_em - kel.BAB (vga)"; }));
  xdotool("key --window " + window + " ctrl+F6");
  ASSERT_TRUE(eventually(
      [&] { return title(window).find(" - recording, Ctrl+F6 ends it") != std::string::npos; }));
  xdotool("key --window " + window + " --delay 200 Down Right Down");
  const Image moved = shot(window, "ctrl+F5", "kel_em-0001.png");
  xdotool("key --window " + window + " ctrl+F6 ctrl+F9");
  EXPECT_EQ(kel_em_status(), 0);
  ASSERT_GT(moved.width, 0);
  EXPECT_NE(moved, start);

  const fs::path recording = dir_ / "window" / "kel_em-record-0001.txt";
  const std::string text = test_support::read_file(recording);
  EXPECT_NE(text.find("key GreyDown\nwait "), std::string::npos) << text;
  EXPECT_NE(text.find("key GreyRight\n"), std::string::npos) << text;
  // The replay's shot goes beside the screenshot, in the output folder.
  const fs::path replay = dir_ / "window" / "kel_em-0001-replay.png";
  EXPECT_NE(text.find("shot " + replay.string() + "\n"), std::string::npos) << text;
  // The script ends where the catalogue waits for a key: input runs out.
  EXPECT_EQ(
      wait_status(spawn({KEL_EM_PATH}, {"KEL_EM_SCRIPT=" + recording.string()}, dir_ / "headless")),
      3);
  EXPECT_EQ(read_png(replay), moved);
}

// A key held on the music keyboard, repeated by the keyboard while held,
// plays one note; its recording replays it held, so that the replay plays
// one note too (a tap for each repeat would play one each).
TEST_F(WindowTest, AKeyHeldInARecordingIsHeldInItsReplay) {
  for (const char* d : {"window", "headless"}) {
    fs::copy_file(fs::path(KEL_DISK_DIR) / "VELUCRAV.ZUK", dir_ / d / "VELUCRAV.ZUK");
  }
  const std::string window =
      start_window({"KEL_EM_SOUND_LOG=" + (dir_ / "window" / "live.log").string()});
  ASSERT_FALSE(window.empty());
  ASSERT_TRUE(eventually([&] { return title(window) == "kel_em - kel.BAB (vga)"; }));
  xdotool("key --window " + window + " ctrl+F6");
  ASSERT_TRUE(eventually(
      [&] { return title(window).find(" - recording, Ctrl+F6 ends it") != std::string::npos; }));
  std::string keys;
  for (const test_support::CatalogueKey& k :
       test_support::keys_to_entry(test_support::first_entry_of("VELUCRAV.ZUK"))) {
    keys += std::string(" ") + k.script_name;
  }
  xdotool("key --window " + window + " --delay 100" + keys + " Return");
  ASSERT_TRUE(eventually([&] { return title(window).find("VELUCRAV") != std::string::npos; }))
      << title(window);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // Held past the keyboard's delay, so that it repeats.
  xdotool("keydown --window " + window + " h");
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  xdotool("keyup --window " + window + " h");
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  xdotool("key --window " + window + " ctrl+F6 ctrl+F9");
  EXPECT_EQ(kel_em_status(), 0);

  const fs::path recording = dir_ / "window" / "kel_em-record-0001.txt";
  const std::string text = test_support::read_file(recording);
  const size_t first = text.find("down h\n");
  ASSERT_NE(first, std::string::npos) << "not held: " << text;
  EXPECT_NE(text.find("down h\n", first + 1), std::string::npos) << "no repeat: " << text;
  EXPECT_NE(text.find("up h\n"), std::string::npos) << text;
  const auto la = [](const std::string& log) {
    int n = 0;
    for (const test_support::LoggedSound& note : test_support::notes_heard(log)) {
      n += note.hz == test_support::heard(440);
    }
    return n;
  };
  EXPECT_EQ(la(test_support::read_file(dir_ / "window" / "live.log")), 1);
  wait_status(spawn({KEL_EM_PATH},
                    {"KEL_EM_SCRIPT=" + recording.string(),
                     "KEL_EM_SOUND_LOG=" + (dir_ / "headless" / "replay.log").string()},
                    dir_ / "headless"));
  EXPECT_EQ(la(test_support::read_file(dir_ / "headless" / "replay.log")), 1);
}

// Ctrl+Shift+F6 and Alt+Shift+F5 start and end a capture of the sound and
// one of the picture with the sound, on a program that plays notes (the
// music keyboard: H is A, 440 Hz, for 250 ms); the title says while they
// run, a message over the picture confirms each key, and the end of the run
// closes a capture still running.
TEST_F(WindowTest, CapturesTheSoundAndTheVideoOfAProgramThatPlays) {
  fs::copy_file(fs::path(KEL_DISK_DIR) / "VELUCRAV.ZUK", dir_ / "window" / "VELUCRAV.ZUK");
  const std::string window = start_window();
  ASSERT_FALSE(window.empty());
  ASSERT_TRUE(eventually([&] { return title(window) == "kel_em - kel.BAB (vga)"; }));
  std::string keys;
  const int16_t entry = test_support::first_entry_of("VELUCRAV.ZUK");
  ASSERT_GE(entry, 0);
  for (const test_support::CatalogueKey& k : test_support::keys_to_entry(entry)) {
    keys += std::string(" ") + k.script_name;
  }
  xdotool("key --window " + window + " --delay 100" + keys + " Return");
  ASSERT_TRUE(eventually([&] { return title(window).find("VELUCRAV") != std::string::npos; }))
      << title(window);
  ASSERT_TRUE(eventually([&] { return grey_rows(window).empty(); }));

  using Clock = std::chrono::steady_clock;
  const auto both = [&](bool on) {
    const std::string t = title(window);
    return (t.find(" - capturing sound, Ctrl+Shift+F6 ends it") != std::string::npos) == on &&
           (t.find(" - capturing video, Alt+Shift+F5 ends it") != std::string::npos) == on;
  };
  const auto asked = Clock::now();
  xdotool("key --window " + window + " ctrl+shift+F6 alt+shift+F5");
  ASSERT_TRUE(eventually([&] { return both(true); })) << title(window);
  const auto started = Clock::now();
  EXPECT_TRUE(eventually([&] { return !grey_rows(window).empty(); })) << "no message";
  xdotool("key --window " + window + " --delay 400 h h h");
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  const auto ending = Clock::now();
  xdotool("key --window " + window + " ctrl+shift+F6 alt+shift+F5");
  ASSERT_TRUE(eventually([&] { return both(false); })) << title(window);
  const auto ended = Clock::now();
  // The machine's time is real time here: the captures last from a key to
  // a key, within the time the keys took to be seen.
  const double shortest = std::chrono::duration<double>(ending - started).count() - 0.05;
  const double longest = std::chrono::duration<double>(ended - asked).count() + 0.05;

  // A capture left running when the run ends.
  xdotool("key --window " + window + " ctrl+shift+F6");
  ASSERT_TRUE(
      eventually([&] { return title(window).find(" - capturing sound") != std::string::npos; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  xdotool("key --window " + window + " ctrl+F9");
  EXPECT_EQ(kel_em_status(), 0);
  EXPECT_EQ(test_support::read_file(dir_ / "window" / "errors.txt"), "");

  const test_support::WavFile wav =
      test_support::read_wav(dir_ / "window" / "kel_em-sound-0001.wav");
  ASSERT_TRUE(wav.read);
  EXPECT_EQ(wav.rate, 44100u);
  EXPECT_EQ(wav.channels, 1);
  EXPECT_EQ(wav.bits, 16);
  EXPECT_EQ(wav.data_size + 44, wav.file_size);
  const double seconds = double(wav.samples.size()) / 44100;
  EXPECT_GE(seconds, shortest);
  EXPECT_LE(seconds, longest);
  // Three notes of 250 ms at 1193182 / 2712 Hz, the note's divisor.
  size_t first = 0, last = 0, loud = 0;
  for (size_t i = 0; i < wav.samples.size(); ++i) {
    if (wav.samples[i] == 0) continue;
    if (loud++ == 0) first = i;
    last = i;
  }
  EXPECT_NEAR(double(loud) / 44100, 0.75, 0.06);
  const size_t note = size_t(0.2 * 44100);
  EXPECT_NEAR(test_support::crossing_hz(wav.samples, first, first + note, 44100), 439.96, 5);
  EXPECT_NEAR(test_support::crossing_hz(wav.samples, last - note, last, 44100), 439.96, 5);

  const test_support::WavFile at_the_end =
      test_support::read_wav(dir_ / "window" / "kel_em-sound-0002.wav");
  ASSERT_TRUE(at_the_end.read) << "the end of the run did not close it";
  EXPECT_EQ(at_the_end.data_size + 44, at_the_end.file_size);
  EXPECT_GE(double(at_the_end.samples.size()) / 44100, 0.25);

#if KEL_EM_VIDEO_MKV
  const test_support::VideoFile video =
      test_support::read_video(dir_ / "window" / "kel_em-video-0001.mkv");
  ASSERT_TRUE(video.read);
  EXPECT_EQ(video.video_codec, "ffv1");
  EXPECT_EQ(video.width, 320);
  EXPECT_EQ(video.height, 200);
  EXPECT_GE(double(video.frames) / 60, shortest);
  EXPECT_LE(double(video.frames) / 60, longest + 1.0 / 60);
  EXPECT_EQ(video.sample_rate, 44100);
  EXPECT_NEAR(double(video.samples) / 44100, double(video.frames) / 60, 0.05);
  EXPECT_NEAR(double(video.loud) / 44100, 0.75, 0.06);
#else
  const test_support::ApngFile video =
      test_support::read_apng(dir_ / "window" / "kel_em-video-0001.png");
  ASSERT_TRUE(video.read);
  EXPECT_EQ(video.width, 320u);
  EXPECT_EQ(video.height, 200u);
  EXPECT_EQ(video.frames.size(), size_t(video.actl_frames));
  EXPECT_GE(double(video.actl_frames) / 60, shortest);
  EXPECT_LE(double(video.actl_frames) / 60, longest + 1.0 / 60);
  const test_support::WavFile beside =
      test_support::read_wav(dir_ / "window" / "kel_em-video-0001.wav");
  EXPECT_NEAR(double(beside.samples.size()) / 44100, double(video.actl_frames) / 60, 0.05);
#endif
}

// The window's picture, by its pixels, as Ctrl+Shift+F5 and the X server
// have it, against the adapter's picture of Ctrl+F5: integer scaling makes
// every MO5 pixel the same block, sharp-bilinear blends two neighbours only
// where their edge is.
TEST_F(WindowTest, ThePictureIsScaledSharplyByPixels) {
  for (const bool integer : {true, false}) {
    SCOPED_TRACE(integer ? "integer" : "sharp-bilinear");
    for (const auto& f : fs::directory_iterator(dir_ / "window")) {
      if (f.path().extension() == ".png") fs::remove(f.path());
    }
    std::ofstream(dir_ / "window" / "kel_em.conf") << "[window]\nsize = 1000x700\n"
                                                   << (integer ? "scaling = integer\n" : "");
    const std::string window = start_window({"KEL_EM_CONFIG=kel_em.conf"});
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(eventually([&] { return title(window) == "kel_em - kel.BAB (vga)"; }));
    // The window's screenshot between two of the adapter's that are alike
    // (the catalogue takes a moment to draw, and its highlight blinks).
    Pixels source, shown;
    int shots = 0, window_shots = 0;  // each kind numbered on its own
    ASSERT_TRUE(eventually([&] {
      char name[32];
      std::snprintf(name, sizeof name, "kel_em-%04d.png", ++shots);
      return pixels_of(shot(window, "ctrl+F5", name)).width == 320;
    }));
    ASSERT_TRUE(eventually([&] {
      char before[32], window_shot[40], after[32];
      std::snprintf(before, sizeof before, "kel_em-%04d.png", ++shots);
      std::snprintf(window_shot, sizeof window_shot, "kel_em-window-%04d.png", ++window_shots);
      std::snprintf(after, sizeof after, "kel_em-%04d.png", ++shots);
      source = pixels_of(shot(window, "ctrl+F5", before));
      shown = pixels_of(shot(window, "ctrl+shift+F5", window_shot));
      return source.width == 320 && pixels_of(shot(window, "ctrl+F5", after)).rgb == source.rgb;
    }));
    // In a 1000x700 window: integer 3 x 3 (960x600); sharp-bilinear the
    // largest 4:3 rectangle, 933x699, from a picture enlarged 2 x 3.
    ASSERT_EQ(shown.width, integer ? 960 : 933);
    ASSERT_EQ(shown.height, integer ? 600 : 699);

    // The X server's window holds the same pixels, centred, below the
    // message that confirms the screenshot (light grey, a colour of no PC
    // display, so that it cannot be taken for the picture).
    int ww = 0, wh = 0, differing = 0;
    EXPECT_TRUE(eventually([&] {
      std::vector<uint32_t> screen;
      if (!window_pixels(display_->name(), std::stoul(window), &ww, &wh, &screen) || ww != 1000 ||
          wh != 700) {
        return false;
      }
      const int left = (ww - shown.width) / 2, top = (wh - shown.height) / 2;
      differing = 0;
      for (int y = 60; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
          // The smooth step may round a channel the other way at another
          // place in the window.
          const uint32_t on_screen = screen[size_t(y + top) * size_t(ww) + size_t(x + left)];
          for (const int shift : {16, 8, 0}) {
            differing += std::abs(channel(on_screen, shift) - channel(shown.at(x, y), shift)) > 1;
          }
        }
      }
      return differing == 0;
    })) << differing
        << " channels differ in the " << ww << "x" << wh << " window";
    xdotool("key --window " + window + " ctrl+F9");
    EXPECT_EQ(kel_em_status(), 0);

    int outside = 0, blended_away_from_edges = 0, blended = 0;
    for (int y = 0; y < shown.height; ++y) {
      for (int x = 0; x < shown.width; ++x) {
        const uint32_t c = shown.at(x, y);
        if (integer) {
          outside += c != source.at(x / 3, y / 3);
          continue;
        }
        // The source pixels on either side of the point, across and down.
        const double sx = (x + 0.5) * 320 / shown.width - 0.5;
        const double sy = (y + 0.5) * 200 / shown.height - 0.5;
        const int x0 = std::clamp(int(std::floor(sx)), 0, 319), x1 = std::min(x0 + 1, 319);
        const int y0 = std::clamp(int(std::floor(sy)), 0, 199), y1 = std::min(y0 + 1, 199);
        const uint32_t n[4] = {source.at(x0, y0), source.at(x1, y0), source.at(x0, y1),
                               source.at(x1, y1)};
        for (const int shift : {16, 8, 0}) {
          int lo = 255, hi = 0;
          for (const uint32_t v : n) {
            lo = std::min(lo, channel(v, shift));
            hi = std::max(hi, channel(v, shift));
          }
          if (channel(c, shift) < lo - 1 || channel(c, shift) > hi + 1) ++outside;
        }
        const uint32_t nearest =
            source.at(std::clamp(int(sx + 0.5), 0, 319), std::clamp(int(sy + 0.5), 0, 199));
        if (c == nearest) continue;
        ++blended;
        // A blend lies within half an enlarged pixel (and a quarter of a
        // window pixel) of an edge between two MO5 pixels: 933 / 640 and
        // 699 / 600 window pixels across and down.
        const double ex =
            std::abs((x + 0.5) * 320 / shown.width - std::round((x + 0.5) * 320 / shown.width));
        const double ey =
            std::abs((y + 0.5) * 200 / shown.height - std::round((y + 0.5) * 200 / shown.height));
        const bool near_edge = ex * shown.width / 320 <= 933.0 / 640 / 2 + 0.25 ||
                               ey * shown.height / 200 <= 699.0 / 600 / 2 + 0.25;
        blended_away_from_edges += !near_edge;
      }
    }
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(blended_away_from_edges, 0) << "of " << blended << " blended pixels";
    // Not merely the nearest pixel, whose rows come out 3 or 4 high.
    if (!integer) {
      EXPECT_GT(blended, shown.width * 10);
    }
  }
}

// The MO5 text on the first row of a screenshot of 320 x 200, from column
// `first` to `last`, on the background of the cell at `blank_row` of column
// `first`.
std::string title_text(const Image& image, int first, int last, int blank_row = 0) {
  if (image.width != 320 || image.height != 200) return {};
  pc::Picture p;
  p.resize(image.width, image.height);
  const Pixels pixels = pixels_of(image);
  p.pixels = pixels.rgb;
  return host_test::picture_text(p, host_test::Screen::kEga, 0, pixels.at(first * 8, blank_row * 8),
                                 first, last);
}

// In the window the catalogue comes back when an activity ends, the same
// window all along: the drawing board (Down, Right, Enter), Escape, the
// catalogue as it first was; the memory game (Enter), Escape, the
// catalogue; Escape there ends the program.
TEST_F(WindowTest, EscapeInAnActivityBringsTheCatalogueBackInTheSameWindow) {
  std::ofstream(dir_ / "script.txt") << "sync\nshot start.png\n";
  wait_status(spawn({KEL_EM_PATH},
                    {"KEL_EM_DISPLAY=headless", "KEL_EM_SCRIPT=" + (dir_ / "script.txt").string()},
                    dir_ / "headless"));
  const Image start = read_png(dir_ / "headless" / "start.png");
  ASSERT_EQ(title_text(start, 8, 33), "   CATALOGUE DU DISQUE:");
  for (const char* module : {"OPRESTE.ZUK", "TORV1-3.ZUK"}) {
    fs::copy_file(fs::path(KEL_DISK_DIR) / module, dir_ / "window" / module);
  }

  const std::string window = start_window();
  ASSERT_FALSE(window.empty());
  // Screenshots until one shows what is expected, for 10 s in all.
  int shots = 0;
  const auto shows = [&](const std::function<bool(const Image&)>& expected) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    return eventually_until(deadline, [&] {
      xdotool("key --window " + window + " ctrl+F5");
      char name[32];
      std::snprintf(name, sizeof name, "kel_em-%04d.png", shots + 1);
      const fs::path file = dir_ / "window" / name;
      if (!eventually_until(deadline, [&] { return read_png(file).width > 0; })) return false;
      ++shots;
      return expected(read_png(file));
    });
  };
  const auto catalogue = [&](const Image& i) { return i == start; };
  const auto titled = [&](const char* text, int last) {
    return [text, last](const Image& i) { return title_text(i, 0, last) == text; };
  };
  ASSERT_TRUE(shows(catalogue));
  xdotool("key --window " + window + " --delay 100 Down Right Return");
  EXPECT_TRUE(shows(titled(" PLANCHE A DESSIN", 17)));
  EXPECT_TRUE(eventually([&] { return title(window) == "kel_em - OPRESTE.ZUK (vga)"; }))
      << title(window);
  xdotool("key --window " + window + " Escape");
  EXPECT_TRUE(shows(catalogue));
  EXPECT_TRUE(eventually([&] { return title(window) == "kel_em - kel.BAB (vga)"; }))
      << title(window);
  xdotool("key --window " + window + " Return");
  EXPECT_TRUE(shows(titled(" JEU DE MEMOIRE", 15)));
  xdotool("key --window " + window + " Escape");
  EXPECT_TRUE(shows(catalogue));
  xdotool("key --window " + window + " Escape");
  EXPECT_EQ(kel_em_status(), 0);
  EXPECT_TRUE(xdotool("search --name '^kel_em'").empty());
}

// "Bélots" (Down, Down, Enter) has no module on this disk: the catalogue
// reports Erreur 53 and the window says at length which file was not found
// where, over the picture; the next key brings the catalogue back.
TEST_F(WindowTest, AfterAMissingModulesReportTheNextKeyBringsTheCatalogueBack) {
  ASSERT_FALSE(fs::exists(dir_ / "window" / "BELOT.ZUK"));
  const std::string window = start_window();
  ASSERT_FALSE(window.empty());
  ASSERT_TRUE(eventually([&] { return title(window) == "kel_em - kel.BAB (vga)"; }));
  xdotool("key --window " + window + " --delay 100 Down Down Return");
  std::set<int> rows;
  EXPECT_TRUE(eventually([&] { return (rows = grey_rows(window)).size() > 16 * 2; }))
      << rows.size();
  int shots = 0;
  const auto shows = [&](const std::string& text, int first, int last, int blank_row) {
    return eventually([&] {
      char name[32];
      std::snprintf(name, sizeof name, "kel_em-%04d.png", ++shots);
      return title_text(shot(window, "ctrl+F5", name), first, last, blank_row) == text;
    });
  };
  EXPECT_TRUE(shows("Erreur  53   ligne  160   adresse  19200", 0, 39, 1));
  xdotool("key --window " + window + " a");
  EXPECT_TRUE(shows("   CATALOGUE DU DISQUE:", 8, 33, 0));
  xdotool("key --window " + window + " Escape");
  EXPECT_EQ(kel_em_status(), 0);
  EXPECT_NE(test_support::read_file(dir_ / "window" / "errors.txt")
                .find("kel_em: the program BELOT.ZUK was not found in "),
            std::string::npos);
}

}  // namespace
