// The BIOS's power-on state and its small services: the BIOS data area, the
// default interrupt table, INT 11h (equipment), INT 12h (memory size) and
// the routines that do nothing (INT 5 print screen, INT 1Ch user tick ...).
// INT 15h is system_services_bios.h's.
#pragma once

#include "pc/video/adapter_kind.h"

namespace pc {

class Machine;

class PowerOnBios {
 public:
  explicit PowerOnBios(Machine& machine);
  // Fills the interrupt table and the data area as the BIOS leaves them.
  void install();

 private:
  Machine& machine_;
};

}  // namespace pc
