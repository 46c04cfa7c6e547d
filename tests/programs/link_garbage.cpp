// A program run as a child process that breaks the link: after one good
// request (INT 61h function 0, whose AL is the test's mode) it sends, in
// mode 0, a message the machine does not know; in mode 1, entry-address
// requests for ever more numbers, past what its runtime would ask.
#include <unistd.h>

#include "link_page.h"
#include "sys/link/link_channel.h"
#include "sys/machine.h"
#include "sys/program.h"

namespace {

sys::link::Page* const g_page = map_link_page();

int garbage_main() {
  sys::Regs r;
  r.ah() = 0x00;
  sys::int86(0x61, r);
  sys::link::Channel channel(g_page, sys::link::kChildTurn);
  sys::link::Message m{};
  if (r.al() == 1) {
    for (uint32_t number = 0; number < 20000; ++number) {
      m = {};
      m.op = sys::link::Op::kEntryAddress;
      m.a = number;
      channel.send(m);
      channel.wait(-1);
    }
    _exit(0);
  }
  m.op = static_cast<sys::link::Op>(0x7777);
  channel.send(m);
  channel.wait(-1);
  _exit(0);
}

struct NoData {};

}  // namespace

SYS_DEFINE_PROGRAM(kLinkGarbage, "link_garbage", &garbage_main, NoData);
SYS_MAIN_PROGRAM(kLinkGarbage)
