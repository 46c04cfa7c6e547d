#include "sys/link/child_sandbox.h"

#include <seccomp.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

namespace sys::link {

namespace {

Page* g_page = nullptr;

// SIGSYS, raised by the filter on a refused call: its number for the
// machine, then the end, by the one call that is always allowed.
void on_refused_call(int, siginfo_t* info, void*) {
  if (g_page != nullptr) {
    g_page->refused_call.store(uint32_t(info->si_syscall) + 1, std::memory_order_release);
  }
  syscall(SYS_exit_group, kRefusedCallExit);
}

}  // namespace

bool enter_sandbox(Page* page) {
  g_page = page;
  struct sigaction action {};
  action.sa_sigaction = &on_refused_call;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  if (sigaction(SIGSYS, &action, nullptr) != 0) return false;

  scmp_filter_ctx filter = seccomp_init(SCMP_ACT_TRAP);
  if (filter == nullptr) return false;
  const int self = int(getpid());
  bool ok = true;
  for (const int call : {SCMP_SYS(futex), SCMP_SYS(exit), SCMP_SYS(exit_group),
                         SCMP_SYS(rt_sigreturn), SCMP_SYS(restart_syscall), SCMP_SYS(clock_gettime),
                         SCMP_SYS(clock_nanosleep), SCMP_SYS(sched_yield), SCMP_SYS(getpid),
                         SCMP_SYS(gettid), SCMP_SYS(rt_sigprocmask), SCMP_SYS(rt_sigaction)}) {
    ok = ok && seccomp_rule_add(filter, SCMP_ACT_ALLOW, call, 0) == 0;
  }
  // Diagnostics (a failed assertion, a sanitizer's report) on standard
  // error, and a signal to itself (abort()): what a program needs to die.
  ok = ok && seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(write), 1,
                              SCMP_A0(SCMP_CMP_EQ, STDERR_FILENO)) == 0;
  ok = ok && seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(tgkill), 1,
                              SCMP_A0(SCMP_CMP_EQ, uint64_t(self))) == 0;
#if defined(__SANITIZE_ADDRESS__)
  // A sanitizer build's runtime checks memory and reports through calls of
  // its own (a pipe to probe an address, its allocator's mappings). Files,
  // sockets and processes stay refused.
  for (const int call :
       {SCMP_SYS(pipe2), SCMP_SYS(read), SCMP_SYS(write), SCMP_SYS(close), SCMP_SYS(mmap),
        SCMP_SYS(munmap), SCMP_SYS(mprotect), SCMP_SYS(madvise), SCMP_SYS(sigaltstack),
        SCMP_SYS(prctl), SCMP_SYS(getrlimit), SCMP_SYS(prlimit64)}) {
    ok = ok && seccomp_rule_add(filter, SCMP_ACT_ALLOW, call, 0) == 0;
  }
#endif
  ok = ok && seccomp_load(filter) == 0;
  // The filter's memory is not given back: freeing it could be a call the
  // filter refuses.
  return ok;
}

}  // namespace sys::link
