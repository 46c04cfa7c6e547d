// A program that tries, once it runs, what the machine's programs may not
// do: SANDBOX_PROBE=open opens a file, =fork starts a process, =socket opens
// a socket, =recurse points INT 60h at a handler that issues INT 60h, =none
// (the default) does nothing of the kind. It returns 0 if the call came
// back, which it must not.
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "sys/machine.h"
#include "sys/program.h"

namespace {

struct NoFarData {};

SYS_INTERRUPT_HANDLER(again) {
  sys::int86(0x60, frame);
}

int probe_main() {
  const char* what = std::getenv("SANDBOX_PROBE");
  if (what == nullptr || std::strcmp(what, "none") == 0) return 7;
  if (std::strcmp(what, "open") == 0) (void)open("/etc/hostname", O_RDONLY);
  if (std::strcmp(what, "fork") == 0) (void)fork();
  if (std::strcmp(what, "socket") == 0) (void)socket(AF_INET, SOCK_STREAM, 0);
  if (std::strcmp(what, "recurse") == 0) {
    const sys::FarPtr handler = sys::entry_address(&again);
    sys::Regs r;
    r.ax = 0x2560;
    r.ds = handler.seg;
    r.dx = handler.off;
    sys::int86(0x21, r);
    sys::Regs call;
    sys::int86(0x60, call);
  }
  return 0;
}

}  // namespace

SYS_DEFINE_PROGRAM(kSandboxProbe, "sandbox probe", &probe_main, NoFarData);
SYS_MAIN_PROGRAM(kSandboxProbe)
