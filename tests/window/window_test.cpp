// kel_em in a window, as a user meets it: on an X server of its own (Xvfb),
// with keys sent by xdotool. The pictures the window's screenshot key writes
// are compared with the pictures a headless run writes in the same states.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "test_display.h"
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

// Runs a program in `dir`, its output into `dir`/output.txt (or nowhere when
// `dir` is empty).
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
    if (out < 0 || dup2(out, 1) < 0 || dup2(out, 2) < 0) _exit(126);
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
    dir_ = fs::temp_directory_path() / ("kel_em_window_test_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "window");
    fs::create_directories(dir_ / "headless");
    for (const char* d : {"window", "headless"}) {
      fs::copy_file(fs::path(KEL_DISK_DIR) / "kel.BAB", dir_ / d / "kel.BAB");
    }
  }
  void SetUp() override { ASSERT_FALSE(display_->name().empty()) << "Xvfb did not start"; }
  ~WindowTest() override {
    if (kel_em_ > 0) wait_status_soon(kel_em_);  // after a failed assertion
    fs::remove_all(dir_);
  }
  // Ends the test's kel_em run by its status.
  int kel_em_status() {
    const int status = wait_status_soon(kel_em_);
    kel_em_ = -1;
    return status;
  }

  std::string xdotool(const std::string& args) { return display_->xdotool(args); }

  // Starts kel_em in a window and waits for it; its window's id, empty on failure.
  std::string start_window() {
    // The libraries SDL loads for the display (D-Bus, the X drivers) keep
    // allocations for the life of the process, which a sanitizer build's leak
    // checker would report at exit: it is off for this process only.
    kel_em_ = spawn({KEL_EM_PATH},
                    {"KEL_EM_DISPLAY=window", "DISPLAY=" + display_->name(),
                     "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"},
                    dir_ / "window");
    return display_->find_window("^kel_em - KEL_EM.EXE \\(vga\\)$");
  }

  static std::unique_ptr<TestDisplay> display_;
  pid_t kel_em_ = -1;
  fs::path dir_;
};

std::unique_ptr<TestDisplay> WindowTest::display_;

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
// process at once and then the run.
TEST_F(WindowTest, ARunawayClientEndsAtOnceOnCtrlF9OrClose) {
  for (const bool by_close : {false, true}) {
    SCOPED_TRACE(by_close ? "close" : "Ctrl+F9");
    fs::copy_file(RUNAWAY_PATH, dir_ / "window" / "kel.BAB", fs::copy_options::overwrite_existing);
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

}  // namespace
