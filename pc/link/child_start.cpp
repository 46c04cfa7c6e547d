/*
 * Starts a program in a child process that is confined before it begins. The two processes talk
 * over a socket pair: the machine compiles the filter and sends its instruction count, then the
 * instructions; the forked child, its descriptors moved into place, reads and loads them and sends
 * back the filter's listener. Only then does it execute the program. A failed step ends the child
 * with status 127, and makes the machine's part return -1.
 */
#include "pc/link/child_start.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace pc {

namespace {

// Where a child's descriptors wait before they are put in place.
constexpr int kFirstSpare = 204;

// Goes on after a short read until the whole count is there. End of file and an error both give
// false.
bool read_all(int fd, void* to, size_t count) {
  auto* p = static_cast<uint8_t*>(to);
  while (count > 0) {
    const ssize_t n = read(fd, p, count);
    if (n <= 0) return false;
    p += n;
    count -= size_t(n);
  }
  return true;
}

bool send_all(int fd, const void* from, size_t count) {
  const auto* p = static_cast<const uint8_t*>(from);
  while (count > 0) {
    // MSG_NOSIGNAL turns a peer that has gone into a failed send instead of a SIGPIPE.
    const ssize_t n = send(fd, p, count, MSG_NOSIGNAL);
    if (n <= 0) return false;
    p += n;
    count -= size_t(n);
  }
  return true;
}

// Closes every descriptor from `first` to `last`.
void close_between(unsigned first, unsigned last) {
  if (syscall(SYS_close_range, first, last, 0) == 0) return;
  rlimit open_files{};
  getrlimit(RLIMIT_NOFILE, &open_files);
  // Bounds the loop used when close_range fails: with `last` at ~0u and a limit of 1024, it stops
  // after descriptor 1023.
  const unsigned end = unsigned(std::min<rlim_t>(open_files.rlim_cur, 1u << 20));
  for (unsigned fd = first; fd <= last && fd < end; ++fd) close(int(fd));
}

// A message of one byte that carries one descriptor (SCM_RIGHTS).
struct DescriptorMessage {
  DescriptorMessage() {
    header.msg_iov = &data;
    header.msg_iovlen = 1;
    header.msg_control = control;
    header.msg_controllen = sizeof control;
  }
  // The header points into the object itself, so a copy would still use the first one's buffers.
  DescriptorMessage(const DescriptorMessage&) = delete;
  DescriptorMessage& operator=(const DescriptorMessage&) = delete;

  void put(int fd) {
    cmsghdr* rights = CMSG_FIRSTHDR(&header);
    rights->cmsg_level = SOL_SOCKET;
    rights->cmsg_type = SCM_RIGHTS;
    rights->cmsg_len = CMSG_LEN(sizeof fd);
    std::memcpy(CMSG_DATA(rights), &fd, sizeof fd);
  }
  int taken() const {
    const cmsghdr* rights = CMSG_FIRSTHDR(&header);
    if (rights == nullptr || rights->cmsg_level != SOL_SOCKET || rights->cmsg_type != SCM_RIGHTS ||
        rights->cmsg_len != CMSG_LEN(sizeof(int))) {
      return -1;
    }
    int fd = -1;
    std::memcpy(&fd, CMSG_DATA(rights), sizeof fd);
    return fd;
  }

  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
  char byte = 0;
  iovec data{&byte, 1};
  msghdr header{};
};

}  // namespace

void start_child(const ChildStart& s) {
  // First above the places they go to, so that no move closes another.
  const int memory = fcntl(s.memory, F_DUPFD_CLOEXEC, kFirstSpare);
  const int link = fcntl(s.link, F_DUPFD_CLOEXEC, kFirstSpare);
  const int sandbox = fcntl(s.sandbox, F_DUPFD_CLOEXEC, kFirstSpare);
  const int program = fcntl(s.program, F_DUPFD_CLOEXEC, kFirstSpare);
  const int null_device = fcntl(s.null_device, F_DUPFD_CLOEXEC, kFirstSpare);
  if (memory < 0 || link < 0 || sandbox < 0 || program < 0 || null_device < 0) _exit(127);
  // dup2 leaves close-on-exec off, so the null device, the memory and the link survive the
  // execution; dup3 sets it for the two that must not.
  if (dup2(null_device, STDIN_FILENO) < 0 || dup2(null_device, STDOUT_FILENO) < 0 ||
      dup2(memory, kChildDescriptors.memory) < 0 || dup2(link, kChildDescriptors.link) < 0 ||
      dup3(sandbox, kChildDescriptors.sandbox, O_CLOEXEC) < 0 ||
      dup3(program, kChildDescriptors.program, O_CLOEXEC) < 0) {
    _exit(127);
  }
  static_assert(kFirstSpare > kChildDescriptors.program);
  close_between(STDERR_FILENO + 1, unsigned(kChildDescriptors.memory - 1));
  close_between(unsigned(kFirstSpare), ~0u);

  uint32_t count = 0;
  // The count is checked before it sizes the second read, since `filter` has room for
  // kMaxFilterInstructions.
  if (!read_all(kChildDescriptors.sandbox, &count, sizeof count) || count == 0 ||
      count > kMaxFilterInstructions ||
      !read_all(kChildDescriptors.sandbox, s.filter, count * sizeof(sock_filter))) {
    _exit(127);
  }
  const int listener = load_child_filter(s.filter, uint16_t(count));
  if (listener < 0) _exit(127);
  // From here on the filter holds.
  DescriptorMessage message;
  message.put(listener);
  // This call, the close and the execution below already run under the filter, which has to allow
  // them.
  if (sendmsg(kChildDescriptors.sandbox, &message.header, 0) != 1) _exit(127);
  close(listener);
  syscall(SYS_execveat, kChildDescriptors.program, s.empty_path, s.argv, s.envp, AT_EMPTY_PATH);
  _exit(127);
}

int hand_over_filter(int socket, pid_t child, const char* empty_path,
                     std::vector<sock_filter>& filter) {
  if (!compile_child_filter(child, kChildDescriptors, empty_path, filter)) return -1;
  const uint32_t count = uint32_t(filter.size());
  if (!send_all(socket, &count, sizeof count) ||
      !send_all(socket, filter.data(), count * sizeof(sock_filter))) {
    return -1;
  }
  DescriptorMessage message;
  // Blocks until the child has loaded the filter and sent the listener, which arrives as a new
  // descriptor of this process.
  if (recvmsg(socket, &message.header, MSG_CMSG_CLOEXEC) != 1) return -1;
  return message.taken();
}

}  // namespace pc
