#include "pc/link/child_sandbox.h"

#include <fcntl.h>
#include <poll.h>
#include <seccomp.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace pc {

namespace {

// A filter context that is released however its compilation ends.
class Filter {
 public:
  Filter() : ctx_(seccomp_init(SCMP_ACT_NOTIFY)) {}
  ~Filter() {
    if (ctx_ != nullptr) seccomp_release(ctx_);
  }
  Filter(const Filter&) = delete;
  Filter& operator=(const Filter&) = delete;
  scmp_filter_ctx get() const { return ctx_; }

 private:
  scmp_filter_ctx ctx_;
};

// The calls a program needs whatever their arguments: the link's waits,
// ending, signals to itself (abort()), the clock, and what the start-up code
// of a static executable does to its own process.
constexpr int kAlways[] = {
    SCMP_SYS(futex),
    SCMP_SYS(exit),
    SCMP_SYS(exit_group),
    SCMP_SYS(rt_sigreturn),
    SCMP_SYS(restart_syscall),
    SCMP_SYS(clock_gettime),
    SCMP_SYS(clock_nanosleep),
    SCMP_SYS(nanosleep),
    SCMP_SYS(sched_yield),
    SCMP_SYS(getpid),
    SCMP_SYS(gettid),
    SCMP_SYS(rt_sigprocmask),
    SCMP_SYS(rt_sigaction),
    SCMP_SYS(brk),
    SCMP_SYS(munmap),
    SCMP_SYS(arch_prctl),
    SCMP_SYS(set_tid_address),
    SCMP_SYS(set_robust_list),
    SCMP_SYS(rseq),
    SCMP_SYS(getrandom),
    SCMP_SYS(close),
};

#if defined(KEL_SANITIZED)
// A sanitizer build's programs are dynamic executables whose runtime reads
// the process's maps, its libraries and its own options before main, and
// probes memory through a pipe of its own when it reports. Files open for
// reading only; creating, writing, sockets and processes stay refused. The
// optimised build's tests are the ones that show the shipped filter.
constexpr int kSanitizerAlways[] = {
    SCMP_SYS(read),
    SCMP_SYS(pread64),
    SCMP_SYS(fstat),
    SCMP_SYS(newfstatat),
    SCMP_SYS(lseek),
    SCMP_SYS(readlink),
    SCMP_SYS(readlinkat),
    SCMP_SYS(access),
    SCMP_SYS(faccessat),
    SCMP_SYS(faccessat2),
    SCMP_SYS(madvise),
    SCMP_SYS(mremap),
    SCMP_SYS(sigaltstack),
    SCMP_SYS(prctl),
    SCMP_SYS(getrlimit),
    SCMP_SYS(setrlimit),
    SCMP_SYS(sched_getaffinity),
    SCMP_SYS(uname),
    SCMP_SYS(getppid),
    SCMP_SYS(pipe2),
    SCMP_SYS(getdents64),
    SCMP_SYS(statx),
    SCMP_SYS(getcwd),
    SCMP_SYS(mmap),
    SCMP_SYS(mprotect),
    SCMP_SYS(write),
    SCMP_SYS(prlimit64),
};
#endif

// A condition on argument `index` of a call: for SCMP_CMP_MASKED_EQ, `a` is
// the mask and `b` the value; for the others, `a` is the value.
scmp_arg_cmp arg(unsigned index, scmp_compare op, uint64_t a, uint64_t b = 0) {
  scmp_arg_cmp condition{};
  condition.arg = index;
  condition.op = op;
  condition.datum_a = a;
  condition.datum_b = b;
  return condition;
}

}  // namespace

bool compile_child_filter(pid_t child, const ChildDescriptors& descriptors, const char* empty_path,
                          std::vector<sock_filter>& program) {
  Filter filter;
  scmp_filter_ctx f = filter.get();
  if (f == nullptr) return false;
  // A call of another architecture (INT 80h, x32) is refused the same way.
  bool ok = seccomp_attr_set(f, SCMP_FLTATR_ACT_BADARCH, SCMP_ACT_NOTIFY) == 0;
  const auto allow = [&](int call, unsigned count, const scmp_arg_cmp* args) {
    ok = ok && seccomp_rule_add_array(f, SCMP_ACT_ALLOW, call, count, args) == 0;
  };
  for (const int call : kAlways) allow(call, 0, nullptr);

  // Diagnostics (a failed assertion, a sanitizer's report) on standard
  // error, and a signal to itself (abort()).
  const scmp_arg_cmp to_itself[] = {arg(0, SCMP_CMP_EQ, uint64_t(child))};
  allow(SCMP_SYS(tgkill), 1, to_itself);
#if !defined(KEL_SANITIZED)
  const scmp_arg_cmp to_stderr[] = {arg(0, SCMP_CMP_EQ, STDERR_FILENO)};
  allow(SCMP_SYS(write), 1, to_stderr);
  // Its own limits, read (the start-up code asks for the stack's).
  const scmp_arg_cmp own_limits[] = {arg(0, SCMP_CMP_EQ, 0), arg(2, SCMP_CMP_EQ, 0)};
  allow(SCMP_SYS(prlimit64), 2, own_limits);
  // Memory that is never executable: anonymous, or the machine's memory and
  // the link page (descriptors no other call can make again).
  const scmp_arg_cmp anonymous[] = {arg(2, SCMP_CMP_MASKED_EQ, PROT_EXEC, 0),
                                    arg(3, SCMP_CMP_MASKED_EQ, MAP_ANONYMOUS, MAP_ANONYMOUS)};
  allow(SCMP_SYS(mmap), 2, anonymous);
  for (const int fd : {descriptors.memory, descriptors.link}) {
    const scmp_arg_cmp shared[] = {arg(2, SCMP_CMP_MASKED_EQ, PROT_EXEC, 0),
                                   arg(4, SCMP_CMP_EQ, uint64_t(fd))};
    allow(SCMP_SYS(mmap), 2, shared);
  }
  const scmp_arg_cmp not_executable[] = {arg(2, SCMP_CMP_MASKED_EQ, PROT_EXEC, 0)};
  allow(SCMP_SYS(mprotect), 1, not_executable);
  // The start-up code of a static executable looks for its own path, which
  // a program does not get.
  ok = ok && seccomp_rule_add(f, SCMP_ACT_ERRNO(ENOENT), SCMP_SYS(readlink), 0) == 0;
#else
  // Whatever the arguments (rules that widen narrower ones of the same call
  // make libseccomp lose memory).
  for (const int call : kSanitizerAlways) allow(call, 0, nullptr);
  constexpr uint64_t kChanges = O_ACCMODE | O_CREAT | O_TRUNC | O_APPEND | __O_TMPFILE;
  const scmp_arg_cmp for_reading_at[] = {arg(2, SCMP_CMP_MASKED_EQ, kChanges, 0)};
  allow(SCMP_SYS(openat), 1, for_reading_at);
  const scmp_arg_cmp for_reading[] = {arg(1, SCMP_CMP_MASKED_EQ, kChanges, 0)};
  allow(SCMP_SYS(open), 1, for_reading);
#endif
  // The child's own last steps before the program runs: the listener goes
  // to the machine, and the program file is executed through its
  // descriptor with the empty path at the address given (an absolute path
  // would ignore the descriptor). Both descriptors close as the program
  // runs, and nothing lets a program make another.
  const scmp_arg_cmp to_machine[] = {arg(0, SCMP_CMP_EQ, uint64_t(descriptors.sandbox))};
  allow(SCMP_SYS(sendmsg), 1, to_machine);
  const scmp_arg_cmp the_program[] = {
      arg(0, SCMP_CMP_EQ, uint64_t(descriptors.program)),
      arg(1, SCMP_CMP_EQ, uint64_t(reinterpret_cast<uintptr_t>(empty_path))),
      arg(4, SCMP_CMP_EQ, AT_EMPTY_PATH)};
  allow(SCMP_SYS(execveat), 3, the_program);

  if (!ok) return false;

  // libseccomp writes the compiled program to a descriptor.
  int pipe_fds[2];
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) return false;
  const bool exported = seccomp_export_bpf(f, pipe_fds[1]) == 0;
  close(pipe_fds[1]);
  program.clear();
  if (exported) {
    sock_filter instruction{};
    while (read(pipe_fds[0], &instruction, sizeof instruction) == ssize_t(sizeof instruction)) {
      program.push_back(instruction);
    }
  }
  close(pipe_fds[0]);
  return exported && !program.empty() && program.size() <= kMaxFilterInstructions;
}

int load_child_filter(const sock_filter* program, uint16_t count) {
  if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return -1;
  sock_fprog fprog{};
  fprog.len = count;
  fprog.filter = const_cast<sock_filter*>(program);
  return int(
      syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &fprog));
}

RefusedCalls::~RefusedCalls() {
  if (listener_ >= 0) close(listener_);
}

std::optional<std::string> RefusedCalls::take() {
  pollfd p{listener_, POLLIN, 0};
  if (listener_ < 0 || poll(&p, 1, 0) != 1 || (p.revents & POLLIN) == 0) return std::nullopt;
  seccomp_notif* request = nullptr;
  seccomp_notif_resp* response = nullptr;
  if (seccomp_notify_alloc(&request, &response) != 0) return std::nullopt;
  std::optional<std::string> name;
  if (seccomp_notify_receive(listener_, request) == 0) {
    const int number = request->data.nr;
    name = "system call " + std::to_string(number);
    const uint32_t arch = request->data.arch;
    if (char* known = seccomp_syscall_resolve_num_arch(arch, number)) {
      name = std::string("system call ") + known + " (" + std::to_string(number) + ")";
      std::free(known);
    }
    if (arch != SCMP_ARCH_X86_64) {
      char text[32];
      std::snprintf(text, sizeof text, " of architecture %08X", arch);
      *name += text;
    }
  }
  seccomp_notify_free(request, response);
  return name;
}

}  // namespace pc
