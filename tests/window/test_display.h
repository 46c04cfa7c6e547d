// An X server of the tests' own (Xvfb, without a window manager), and
// xdotool acting on it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <thread>

class TestDisplay {
 public:
  // Starts the server on a display number it finds free, and waits until it
  // serves clients.
  TestDisplay();
  ~TestDisplay();
  TestDisplay(const TestDisplay&) = delete;
  TestDisplay& operator=(const TestDisplay&) = delete;

  // ":N", as DISPLAY takes it; empty when the server did not start.
  const std::string& name() const { return name_; }
  // Runs xdotool with `args` on this display; its standard output.
  std::string xdotool(const std::string& args) const;
  // The id of the first shown window whose title matches `pattern` (a
  // regular expression), waiting a while for it; empty when none comes.
  std::string find_window(const std::string& pattern) const;

 private:
  std::string name_;
  pid_t server_ = -1;
};

// Waits until `deadline` for a condition that other processes or threads
// bring about.
template <class F>
bool eventually_until(std::chrono::steady_clock::time_point deadline, F&& condition) {
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

// Waits a bounded while (10 s).
template <class F>
bool eventually(F&& condition) {
  return eventually_until(std::chrono::steady_clock::now() + std::chrono::seconds(10), condition);
}
