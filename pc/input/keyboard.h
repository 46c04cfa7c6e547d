// The keyboard and its BIOS: key events from a front end or a script, the
// INT 9 work that turns them into the BIOS keyboard buffer, and INT 16h.
#pragma once

#include <cstdint>

namespace pc {

class Machine;

class Keyboard {
 public:
  explicit Keyboard(Machine& machine);
  // Points INT 9 and INT 16h at the BIOS and sets up the buffer pointers.
  void install();
};

}  // namespace pc
