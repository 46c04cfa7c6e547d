// The child side of the link benchmark: hands the machine an entry point to
// call back, then lets it call as often as it likes inside one request.
#include "sys/machine.h"
#include "sys/program.h"

namespace {

SYS_INTERRUPT_HANDLER(ping) {
  frame.ax = uint16_t(frame.ax + 1);
}

int ping_main() {
  const sys::FarPtr entry = sys::entry_address(&ping);
  sys::Regs r;
  r.si = entry.seg;
  r.di = entry.off;
  sys::int86(0x61, r);
  return 0;
}

struct NoData {};

}  // namespace

SYS_DEFINE_PROGRAM(kLinkPing, "link_ping", &ping_main, NoData);
SYS_MAIN_PROGRAM(kLinkPing)
