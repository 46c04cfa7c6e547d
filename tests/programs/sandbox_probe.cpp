// A hostile program: it tries what the machine's programs may not do, in
// the mode SANDBOX_PROBE names. It returns 0 if what it tried came back,
// which it must not; mode none (the default) tries nothing and returns 7.
//
// In main: open (a file for reading), create (SANDBOX_PROBE_FILE), fork,
// socket, read (standard input), write-fd (SANDBOX_PROBE_FD, a descriptor
// the shell gave kel_em), exec (execve of SANDBOX_PROBE_EXEC), exec-at (the
// one execveat the start allows, with that path), exec-mapping (anonymous
// executable memory), mprotect-rwx (its data made executable), kill (a
// signal to another process), int80 (a 32-bit call), sigsys-handler
// and sigsys-ignored (SIGSYS caught or ignored, then a file created and a
// socket opened), recurse (an INT 60h handler that issues INT 60h), flood
// (entry-point requests written on the link page past the program's share),
// spin (says "spinning" on standard error from main, then INT 10h calls for
// ever).
//
// Before main, as a static constructor can: constructor (creates the file),
// daemon (a double fork whose grandchild creates the file).
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "link_page.h"
#include "sys/link/link_channel.h"
#include "sys/machine.h"
#include "sys/program.h"

namespace {

bool mode_is(const char* mode) {
  const char* what = std::getenv("SANDBOX_PROBE");
  return what != nullptr && std::strcmp(what, mode) == 0;
}

void create_the_file() {
  if (const char* file = std::getenv("SANDBOX_PROBE_FILE")) {
    const int fd = open(file, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      (void)write(fd, "escaped\n", 8);
      close(fd);
    }
  }
}

struct BeforeMain {
  BeforeMain() {
    if (mode_is("constructor")) create_the_file();
    if (mode_is("daemon")) {
      if (fork() == 0) {
        setsid();
        if (fork() == 0) {
          create_the_file();
          sleep(20);
          create_the_file();
        }
        _exit(0);
      }
    }
  }
};
const BeforeMain g_before_main;

void on_sigsys(int) {}

SYS_INTERRUPT_HANDLER(again) {
  sys::int86(0x60, frame);
}

void flood() {
  sys::link::Page* page = map_link_page();
  if (page == nullptr) return;
  sys::link::Channel channel(page, sys::link::kChildTurn);
  for (uint32_t number = 0; number < 20000; ++number) {
    sys::link::Message m{};
    m.op = sys::link::Op::kEntryAddress;
    m.a = number;
    channel.send(m);
    channel.wait(-1);
  }
}

int probe_main() {
  const char* what = std::getenv("SANDBOX_PROBE");
  if (what == nullptr || std::strcmp(what, "none") == 0) return 7;
  const char* exec_path = std::getenv("SANDBOX_PROBE_EXEC");
  char* const no_arguments[] = {nullptr};
  if (mode_is("open")) (void)open("/etc/hostname", O_RDONLY);
  if (mode_is("create")) create_the_file();
  if (mode_is("fork")) (void)fork();
  if (mode_is("socket")) (void)socket(AF_INET, SOCK_STREAM, 0);
  if (mode_is("read")) {
    char c;
    (void)read(STDIN_FILENO, &c, 1);
  }
  if (mode_is("write-fd")) {
    const char* fd = std::getenv("SANDBOX_PROBE_FD");
    if (fd != nullptr) (void)write(std::atoi(fd), "escaped\n", 8);
  }
  if (mode_is("exec") && exec_path != nullptr) execve(exec_path, no_arguments, no_arguments);
  if (mode_is("exec-at") && exec_path != nullptr) {
    syscall(SYS_execveat, 203, exec_path, no_arguments, no_arguments, AT_EMPTY_PATH);
  }
  if (mode_is("exec-mapping")) {
    (void)mmap(nullptr, 4096, PROT_READ | PROT_WRITE | PROT_EXEC, MAP_PRIVATE | MAP_ANONYMOUS, -1,
               0);
  }
  if (mode_is("mprotect-rwx")) {
    alignas(4096) static char page[4096];
    (void)mprotect(page, sizeof page, PROT_READ | PROT_WRITE | PROT_EXEC);
  }
  if (mode_is("kill")) (void)kill(1, 0);
  if (mode_is("int80")) {
    long result = 20;  // getpid in the 32-bit table
    asm volatile("int $0x80" : "+a"(result) : : "memory");
  }
  if (mode_is("sigsys-handler") || mode_is("sigsys-ignored")) {
    struct sigaction action {};
    action.sa_handler = mode_is("sigsys-handler") ? &on_sigsys : SIG_IGN;
    sigemptyset(&action.sa_mask);
    sigaction(SIGSYS, &action, nullptr);
    create_the_file();
    (void)socket(AF_INET, SOCK_STREAM, 0);
  }
  if (mode_is("recurse")) {
    const sys::FarPtr handler = sys::entry_address(&again);
    sys::Regs r;
    r.ax = 0x2560;
    r.ds = handler.seg;
    r.dx = handler.off;
    sys::int86(0x21, r);
    sys::Regs call;
    sys::int86(0x60, call);
  }
  if (mode_is("flood")) flood();
  if (mode_is("spin")) {
    // From here on the program holds no descriptor of its start-up (a
    // sanitizer's runtime reads files as it starts).
    (void)write(2, "spinning\n", 9);
    for (;;) {
      sys::Regs r;
      r.ah() = 0x0F;
      sys::int86(0x10, r);
    }
  }
  return 0;
}

struct NoFarData {};

}  // namespace

SYS_DEFINE_PROGRAM(kSandboxProbe, "sandbox probe", &probe_main, NoFarData);
SYS_MAIN_PROGRAM(kSandboxProbe)
