// The BIOS keyboard service, INT 16h: functions 00h/10h (wait for a key and
// take it), 01h/11h (is a key there), 02h and 12h (the shift state), on the
// buffer that the keyboard interrupt fills (pc/input/keyboard.h).
#pragma once

#include <cstdint>
#include <functional>

#include "pc/input/keyboard_buffer.h"
#include "sys/regs.h"

namespace pc {

class Machine;

class KeyboardBios {
 public:
  explicit KeyboardBios(Machine& machine);
  void install();
  // Called when a program asks to take a key (functions 00h and 10h),
  // before the BIOS looks for one.
  void set_read_observer(std::function<void()> observer) { read_observer_ = std::move(observer); }

 private:
  void service(sys::Regs& frame);
  uint16_t wait_for_key();

  Machine& machine_;
  KeyboardBuffer buffer_;
  std::function<void()> read_observer_;
};

}  // namespace pc
