// The AT BIOS's system services, INT 15h, as far as this machine has them:
// function 86h waits CX:DX microseconds. Every other function answers "not
// supported" (carry set, AH = 86h), as the BIOS does for what it lacks.
//
// The AT BIOS waits on the real-time clock's interrupt with interrupts
// enabled, so ticks, keys and the mouse go on during the wait; here the wait
// is machine time, exact to the microsecond, and in virtual time it takes
// none of the host's. The caller's interrupt flag comes back with its FLAGS.
#pragma once

#include "sys/regs.h"

namespace pc {

class Machine;

class SystemServicesBios {
 public:
  explicit SystemServicesBios(Machine& machine);
  // Points INT 15h at the services.
  void install();

 private:
  void service(sys::Regs& frame);

  Machine& machine_;
};

}  // namespace pc
