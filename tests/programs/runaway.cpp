// A program that never gives the machine back: its main spins for ever,
// without a request (RUNAWAY=spin, the default) or with one request after
// another (RUNAWAY=flood, INT 10h function 0Fh).
#include <cstdlib>
#include <cstring>

#include "sys/machine.h"
#include "sys/program.h"

namespace {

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
