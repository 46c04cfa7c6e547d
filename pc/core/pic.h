// The 8259A interrupt controller, as far as the BIOS uses it: IRQ lines
// raised by devices, the mask register (port 21h), the in-service bits and
// the non-specific end of interrupt (20h written to port 20h). A line is not
// delivered again while it is in service, so a tick never interrupts the
// handling of the previous tick.
#pragma once

#include <cstdint>

#include "pc/core/io_bus.h"

namespace pc {

class Pic : public PortDevice {
 public:
  static constexpr uint8_t kTimerIrq = 0;
  static constexpr uint8_t kKeyboardIrq = 1;
  static constexpr uint8_t kFirstVector = 0x08;

  void raise(uint8_t irq) { requested_ |= uint8_t(1u << irq); }
  void lower(uint8_t irq) { requested_ &= uint8_t(~(1u << irq)); }

  // The highest-priority line that is requested, unmasked and not blocked by a
  // line in service; -1 when there is none.
  int next_deliverable() const {
    // The usual answer, asked at every INT and STI: nothing is waiting.
    if ((requested_ & ~mask_) == 0) return -1;
    return highest_deliverable();
  }
  // The CPU takes the interrupt: the request becomes in service.
  void acknowledge(uint8_t irq);
  // End of interrupt for the highest-priority line in service.
  void end_of_interrupt();
  // Clears one line's in-service bit (a handler that never came back).
  void abandon(uint8_t irq) { in_service_ &= uint8_t(~(1u << irq)); }

  uint8_t port_read(uint16_t port) override;
  void port_write(uint16_t port, uint8_t value) override;

 private:
  int highest_deliverable() const;
  uint8_t requested_ = 0;
  uint8_t in_service_ = 0;
  uint8_t mask_ = 0;
};

}  // namespace pc
