// A handler put in front of an interrupt vector before the host starts, so
// that the host saves it as the vector it replaces: it records every call
// that reaches it, passes it on, and can then answer in place of the
// handler behind it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "sys/regs.h"

namespace host_test {

class InterruptRecorder {
 public:
  struct Call {
    sys::Regs regs;           // as the handler received them
    bool interrupts_enabled;  // the machine's interrupt flag at the call
  };

  // Changes the registers after the handler behind has run; a call the
  // answer does not want to change it leaves alone.
  using Answer = std::function<void(sys::Regs&)>;

  void install(pc::Machine& m, uint8_t vector) {
    const sys::FarPtr behind = m.vector(vector);
    m.set_vector(vector, m.add_routine("recorder of INT " + std::to_string(vector),
                                       [this, &m, behind](sys::Regs& f) {
                                         calls.push_back({f, m.interrupt_flag()});
                                         m.call_interrupt_handler(behind, f);
                                         if (answer) answer(f);
                                       }));
  }

  // An answer that puts `a`'s value in every register, and `a`'s flags but
  // for the interrupt flag, to calls of function `ah` (every function when
  // `only` is false).
  static Answer every_register(const sys::Regs& a, uint8_t ah = 0, bool only = false) {
    return [a, ah, only](sys::Regs& f) {
      if (only && f.ah() != ah) return;
      const uint16_t interrupt_flag = f.flags & sys::kInterruptFlag;
      const uint16_t ip = f.ip;
      const uint16_t cs = f.cs;
      f = a;
      f.ip = ip;
      f.cs = cs;
      f.flags = uint16_t((a.flags & ~sys::kInterruptFlag) | interrupt_flag);
    };
  }

  std::vector<Call> calls;
  Answer answer;
};

}  // namespace host_test
