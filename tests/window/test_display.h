// An X server of the tests' own (Xvfb, without a window manager), and
// xdotool acting on it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <thread>

class TestDisplay {
 public:
  // Display number `base` + the process id modulo 800, so that test
  // processes running side by side each have their own.
  explicit TestDisplay(int base);
  ~TestDisplay();
  TestDisplay(const TestDisplay&) = delete;
  TestDisplay& operator=(const TestDisplay&) = delete;

  // ":N", as DISPLAY takes it.
  const std::string& name() const { return name_; }
  // Runs xdotool with `args` on this display; its standard output.
  std::string xdotool(const std::string& args) const;
  // The id of the first window whose title matches `pattern` (a regular
  // expression), waiting a while for it; empty when none comes.
  std::string find_window(const std::string& pattern) const;

 private:
  std::string name_;
  pid_t server_ = -1;
};

// Waits a bounded while (10 s) for a condition that other processes or
// threads bring about.
template <class F>
bool eventually(F&& condition) {
  for (int i = 0; i < 200; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}
