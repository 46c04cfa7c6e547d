// A program run as a child process by the link tests. It asks the machine
// for work through INT 61h (AH = what to do) and reports through INT 61h.
#include <cstdlib>

#include "sys/machine.h"
#include "sys/program.h"

namespace {

struct ProbeData {
  uint8_t marker[16] = {'l', 'i', 'n', 'k'};
  uint16_t callbacks = 0;
};

SYS_INTERRUPT_HANDLER(probe_handler) {
  ++sys::far_data<ProbeData>().callbacks;
  frame.bx = uint16_t(frame.bx * 2);
  // A handler may issue requests of its own while the machine waits for it.
  sys::Regs r;
  r.ah() = 0x03;
  sys::int86(0x61, r);
  frame.dx = r.dx;
}

int probe_main() {
  sys::Regs r;
  r.ah() = 0x00;  // what shall I do?
  sys::int86(0x61, r);
  switch (r.al()) {
    case 0: {  // the round of requests the link test checks
      ProbeData& d = sys::far_data<ProbeData>();
      r = sys::Regs{};
      r.ah() = 0x01;
      r.cx = 1234;
      r.flags = sys::kCarryFlag;
      sys::int86(0x61, r);  // the machine adds one and clears carry
      if (r.cx != 1235 || r.carry()) return 10;
      // Plain memory through the shared mapping, the EGA window through the link.
      sys::poke8(sys::far_ptr(0x2000, 0x0010), 0x5A);
      sys::poke8(sys::far_ptr(0xA000, 0x0000), 0xFF);
      sys::out8(0x3CE, 0x04);
      if (sys::in8(0x3CF) != 0x00) return 11;
      // An entry point the machine calls back.
      const sys::FarPtr entry = sys::entry_address(&probe_handler);
      if (!(sys::entry_address(&probe_handler) == entry)) return 12;
      r = sys::Regs{};
      r.ah() = 0x02;
      r.si = entry.seg;
      r.di = entry.off;
      sys::int86(0x61, r);
      if (d.callbacks != 1 || r.bx != 42 || r.dx != 0x7777) return 13;
      sys::enable_interrupts();
      if (!sys::interrupts_enabled()) return 14;
      return 42;
    }
    case 1:  // dies in the middle of its work
      std::abort();
    case 2: {  // loops on requests until the machine ends it
      for (;;) {
        r.ah() = 0x04;
        sys::int86(0x61, r);
      }
    }
    case 3:  // returns at once
      return 7;
    default:
      return 99;
  }
}

}  // namespace

SYS_DEFINE_PROGRAM(kLinkProbe, "link_probe", &probe_main, ProbeData);
SYS_MAIN_PROGRAM(kLinkProbe)
