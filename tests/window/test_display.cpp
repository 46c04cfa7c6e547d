#include "test_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

TestDisplay::TestDisplay() {
  int ready[2];
  if (pipe2(ready, O_CLOEXEC) != 0) return;
  server_ = fork();
  if (server_ == 0) {
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    fcntl(ready[1], F_SETFD, 0);
    const std::string fd = std::to_string(ready[1]);
    // -displayfd: the server takes the first free display number and writes
    // it there once it serves clients, so that tests running side by side
    // (and other users of this machine) each have their own. -noreset: by
    // default the server resets when its last client leaves, and drops the
    // connections it is accepting then; xdotool's short connections would
    // make kel_em's own fail now and then.
    execl(XVFB_PATH, XVFB_PATH, "-displayfd", fd.c_str(), "-noreset", "-screen", "0", "1024x768x24",
          "-nolisten", "tcp", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(ready[1]);
  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd p{ready[0], POLLIN, 0};
    if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
    char c = 0;
    if (read(ready[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(ready[0]);
  if (!number.empty()) name_ = ":" + number;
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
  // Only a shown window: kel_em's window can be replaced by another before it
  // is shown (sdl_window.cpp), and a search would find the one going away.
  std::string window;
  eventually([&] {
    window = xdotool("search --onlyvisible --name '" + pattern + "'");
    return !window.empty();
  });
  return window.substr(0, window.find('\n'));
}
