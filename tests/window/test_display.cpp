#include "test_display.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

TestDisplay::TestDisplay(int base) {
  const std::string number = std::to_string(base + getpid() % 800);
  name_ = ":" + number;
  server_ = fork();
  if (server_ == 0) {
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    execl(XVFB_PATH, XVFB_PATH, name_.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  const std::filesystem::path socket = std::filesystem::path("/tmp/.X11-unix") / ("X" + number);
  eventually([&] { return std::filesystem::exists(socket); });
}

TestDisplay::~TestDisplay() {
  if (server_ > 0) {
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
  }
}

std::string TestDisplay::xdotool(const std::string& args) const {
  const std::string command = "DISPLAY=" + name_ + " " + XDOTOOL_PATH + " " + args;
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, p) != nullptr) out += buffer;
    pclose(p);
  }
  return out;
}

std::string TestDisplay::find_window(const std::string& pattern) const {
  std::string window;
  eventually([&] {
    window = xdotool("search --name '" + pattern + "'");
    return !window.empty();
  });
  return window.substr(0, window.find('\n'));
}
