#include "pc/link/child_launcher.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "pc/link/child_sandbox.h"
#include "pc/link/child_start.h"
#include "pc/link/link_server.h"
#include "pc/runtime/program_runtime.h"
#include "sys/link/link_channel.h"

extern char** environ;

namespace pc {

namespace {

constexpr uint16_t kPspParagraphs = 16;
constexpr int kDosAccessDenied = 5;
constexpr int kDosNotEnoughMemory = 8;
constexpr int kDosBadFormat = 11;

// A descriptor of the machine's own, closed with its owner.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() { reset(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int fd() const { return fd_; }
  void reset() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// The link page, created for one child and gone with it.
class LinkPage {
 public:
  LinkPage() {
    fd_ = memfd_create("pc-link", MFD_CLOEXEC);
    if (fd_ < 0 || ftruncate(fd_, sizeof(sys::link::Page)) != 0) return;
    void* p = mmap(nullptr, sizeof(sys::link::Page), PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
    if (p != MAP_FAILED) page_ = static_cast<sys::link::Page*>(p);
  }
  ~LinkPage() {
    if (page_) munmap(page_, sizeof(sys::link::Page));
    if (fd_ >= 0) close(fd_);
  }
  LinkPage(const LinkPage&) = delete;
  LinkPage& operator=(const LinkPage&) = delete;
  sys::link::Page* page() const { return page_; }
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
  sys::link::Page* page_ = nullptr;
};

// Ends a child that has been told to end, or is past telling, and every
// process it started (its process group). The child is reaped last, so that
// its group cannot be taken by another process meanwhile. A child told to
// end has a second to do so; it mostly ends within a fraction of a
// millisecond, so the waits start short.
void reap(pid_t child, bool told) {
  if (child <= 0) return;
  if (told) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    auto pause = std::chrono::microseconds(50);
    while (std::chrono::steady_clock::now() < deadline) {
      siginfo_t info{};
      if (waitid(P_PID, id_t(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid != 0) {
        break;
      }
      std::this_thread::sleep_for(pause);
      pause = std::min(pause * 2, std::chrono::microseconds(5000));
    }
  }
  kill(-child, SIGKILL);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
}

// Reaps the child however its run ends, a machine fault included.
class ChildReaper {
 public:
  explicit ChildReaper(pid_t child) : child_(child) {}
  ~ChildReaper() { reap(child_, told_); }
  ChildReaper(const ChildReaper&) = delete;
  ChildReaper& operator=(const ChildReaper&) = delete;
  void told() { told_ = true; }

 private:
  pid_t child_;
  bool told_ = false;
};

}  // namespace

bool ChildLauncher::is_program(const std::string& host_path) {
  std::ifstream in(host_path, std::ios::binary);
  char magic[4] = {};
  return in.read(magic, 4) && std::memcmp(magic,
                                          "\x7F"
                                          "ELF",
                                          4) == 0;
}

LaunchResult ChildLauncher::run(const std::string& host_path, uint16_t psp_segment,
                                uint16_t block_paragraphs) {
  LaunchResult result;
  LinkPage link;
  if (link.page() == nullptr) {
    result.dos_error = kDosNotEnoughMemory;
    return result;
  }
  link.page()->turn.store(sys::link::kChildTurn);

  // Everything the child needs is prepared before fork, so that the child
  // only moves descriptors, loads its filter and executes.
  std::vector<std::string> env_strings;
  for (char** e = environ; *e != nullptr; ++e) {
    if (std::strncmp(*e, sys::link::kLinkEnvironment, std::strlen(sys::link::kLinkEnvironment)) !=
        0) {
      env_strings.emplace_back(*e);
    }
  }
  env_strings.push_back(std::string(sys::link::kLinkEnvironment) + "=" +
                        std::to_string(kChildDescriptors.memory) + "," +
                        std::to_string(kChildDescriptors.link));
  std::vector<char*> envp;
  for (auto& s : env_strings) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::string path = host_path;
  char* argv[] = {path.data(), nullptr};
  static const char kEmptyPath[] = "";
  const Descriptor program(open(host_path.c_str(), O_PATH | O_CLOEXEC));
  const Descriptor null_device(open("/dev/null", O_RDWR | O_CLOEXEC));
  int sockets[2] = {-1, -1};
  if (program.fd() < 0 || null_device.fd() < 0 ||
      socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) {
    result.dos_error = kDosNotEnoughMemory;
    return result;
  }
  const Descriptor machine_end(sockets[0]);
  Descriptor child_end(sockets[1]);
  std::vector<sock_filter> filter(kMaxFilterInstructions);
  const int memory_fd = runtime_.machine().memory().shared_fd();
  const pid_t parent = getpid();

  const pid_t child = fork();
  if (child < 0) {
    result.dos_error = kDosNotEnoughMemory;
    return result;
  }
  if (child == 0) {
    setpgid(0, 0);
    // A program of this machine that dies leaves no core file behind.
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);
    start_child(ChildStart{memory_fd, link.fd(), child_end.fd(), program.fd(), null_device.fd(),
                           filter.data(), argv, envp.data(), kEmptyPath});
  }

  setpgid(child, child);  // whichever of the two runs first makes the group
  ChildReaper reaper(child);
  child_end.reset();
  const std::string name = std::filesystem::path(host_path).filename().string();
  const int listener = hand_over_filter(machine_end.fd(), child, kEmptyPath, filter);
  if (listener < 0) {
    runtime_.machine().log().write("program " + name +
                                   " cannot be confined on this system (a seccomp filter with "
                                   "user notification, Linux 5.0 or later): it does not run");
    result.dos_error = kDosAccessDenied;
    return result;
  }
  RefusedCalls refused(listener);
  LinkServer server(runtime_, link.page(), child, name, refused);
  switch (server.await_hello()) {
    case LinkServer::Hello::kSaid:
      break;
    case LinkServer::Hello::kRefusedCall:
      // The fault comes from the program, before its main: it ends as a
      // program of this machine that made the call.
      result.return_code =
          uint8_t(runtime_
                      .run_function(
                          name, [&]() -> int { server.report_refused_call(); }, psp_segment, 0, 0)
                      .code);
      return result;
    case LinkServer::Hello::kNone:
      result.dos_error = kDosBadFormat;
      return result;
  }
  const uint32_t needed = kPspParagraphs + (server.far_data_size() + 15) / 16;
  if (needed > block_paragraphs) {
    server.tell_to_end();
    reaper.told();
    result.dos_error = kDosNotEnoughMemory;
    return result;
  }
  const uint16_t far_data = uint16_t(psp_segment + kPspParagraphs);
  server.accept(psp_segment, far_data);
  const ProgramResult ended = runtime_.run_function(
      name, [&] { return server.serve(); }, psp_segment, far_data,
      uint16_t(server.far_data_size()));
  if (!server.child_ended() && server.child_waiting()) {
    server.tell_to_end();
    reaper.told();
  }
  result.return_code = uint8_t(ended.code);
  return result;
}

}  // namespace pc
