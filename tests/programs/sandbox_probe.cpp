// A program that tries, once it runs, what the machine's programs may not
// do: SANDBOX_PROBE=open opens a file, =fork starts a process, =socket opens
// a socket, =none (the default) does nothing of the kind. It returns 0 if
// the call came back, which it must not.
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "sys/machine.h"
#include "sys/program.h"

namespace {

struct NoFarData {};

int probe_main() {
  const char* what = std::getenv("SANDBOX_PROBE");
  if (what == nullptr || std::strcmp(what, "none") == 0) return 7;
  if (std::strcmp(what, "open") == 0) (void)open("/etc/hostname", O_RDONLY);
  if (std::strcmp(what, "fork") == 0) (void)fork();
  if (std::strcmp(what, "socket") == 0) (void)socket(AF_INET, SOCK_STREAM, 0);
  return 0;
}

}  // namespace

SYS_DEFINE_PROGRAM(kSandboxProbe, "sandbox probe", &probe_main, NoFarData);
SYS_MAIN_PROGRAM(kSandboxProbe)
