// A program run as a child process that breaks the link: after one good
// request it sends a message the machine does not know.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "sys/link/link_channel.h"
#include "sys/machine.h"
#include "sys/program.h"

namespace {

int garbage_main() {
  sys::Regs r;
  r.ah() = 0x00;
  sys::int86(0x61, r);
  int memory_fd = -1;
  int link_fd = -1;
  std::sscanf(std::getenv(sys::link::kLinkEnvironment), "%d,%d", &memory_fd, &link_fd);
  void* p = mmap(nullptr, sizeof(sys::link::Page), PROT_READ | PROT_WRITE, MAP_SHARED, link_fd, 0);
  sys::link::Channel channel(static_cast<sys::link::Page*>(p), sys::link::kChildTurn);
  sys::link::Message m{};
  m.op = static_cast<sys::link::Op>(0x7777);
  channel.send(m);
  channel.wait(-1);
  _exit(0);
}

struct NoData {};

}  // namespace

SYS_DEFINE_PROGRAM(kLinkGarbage, "link_garbage", &garbage_main, NoData);
SYS_MAIN_PROGRAM(kLinkGarbage)
