// Interrupts disabled while a guard lives, then as they were before it: what
// the mouse hook changes or draws, the mouse event handler and the timer tick
// never see half-changed.
#pragma once

#include "sys/machine.h"

namespace host {

class InterruptsOff {
 public:
  InterruptsOff() : were_enabled_(sys::interrupts_enabled()) { sys::disable_interrupts(); }
  ~InterruptsOff() {
    if (were_enabled_) sys::enable_interrupts();
  }
  InterruptsOff(const InterruptsOff&) = delete;
  InterruptsOff& operator=(const InterruptsOff&) = delete;

 private:
  bool were_enabled_;
};

}  // namespace host
