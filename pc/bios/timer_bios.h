// The BIOS time of day: the timer interrupt (INT 8, IRQ 0) that counts ticks
// in 0040:006C and calls INT 1Ch, and INT 1Ah functions 00h and 01h.
#pragma once

#include <cstdint>

#include "sys/regs.h"

namespace pc {

class Machine;

class TimerBios {
 public:
  explicit TimerBios(Machine& machine);
  void install();

 private:
  void schedule_tick(int64_t n);
  void timer_interrupt(sys::Regs& frame);
  void time_of_day(sys::Regs& frame);

  Machine& machine_;
  bool has_read_ = false;
  uint32_t last_read_ = 0;
};

}  // namespace pc
