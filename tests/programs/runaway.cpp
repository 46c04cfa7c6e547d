// A program that never gives the machine back: its main spins for ever,
// without a request (RUNAWAY=spin, the default) or with one request after
// another (RUNAWAY=flood, INT 10h function 0Fh). With RUNAWAY_GRANDCHILD=FILE
// in the process's environment it first starts a process of its own, before
// main (as a static constructor can), which sleeps for ever and whose number
// it writes into FILE: the machine must end that one too.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "sys/machine.h"
#include "sys/program.h"

namespace {

struct Grandchild {
  Grandchild() {
    const char* file = std::getenv("RUNAWAY_GRANDCHILD");
    if (file == nullptr) return;
    const pid_t pid = fork();
    if (pid == 0) {
      for (;;) pause();
    }
    if (FILE* f = std::fopen(file, "w")) {
      std::fprintf(f, "%d\n", int(pid));
      std::fclose(f);
    }
  }
};
const Grandchild g_grandchild;

struct NoFarData {};

int runaway_main() {
  const char* mode = std::getenv("RUNAWAY");
  const bool flood = mode != nullptr && std::strcmp(mode, "flood") == 0;
  volatile unsigned spins = 0;
  for (;;) {
    if (flood) {
      sys::Regs r;
      r.ah() = 0x0F;
      sys::int86(0x10, r);
    }
    spins = spins + 1;
  }
}

}  // namespace

SYS_DEFINE_PROGRAM(kRunaway, "runaway", &runaway_main, NoFarData);
SYS_MAIN_PROGRAM(kRunaway)
