/*
 * Keeps requests, in-service lines and mask as one byte each, bit n for IRQ n, and scans from bit
 * 0 up, so the lowest number wins. A request becomes in-service in acknowledge and stays so until
 * an end of interrupt, which lets lower priorities through again.
 */
#include "pc/core/pic.h"

namespace pc {

namespace {
constexpr uint16_t kCommandPort = 0x20;
constexpr uint16_t kMaskPort = 0x21;
constexpr uint8_t kNonSpecificEoi = 0x20;
}  // namespace

int Pic::highest_deliverable() const {
  for (int irq = 0; irq < 8; ++irq) {
    const uint8_t bit = uint8_t(1u << irq);
    if (in_service_ & bit) return -1;  // this and every lower priority wait
    if ((requested_ & bit) && !(mask_ & bit)) return irq;
  }
  return -1;
}

void Pic::acknowledge(uint8_t irq) {
  const uint8_t bit = uint8_t(1u << irq);
  requested_ &= uint8_t(~bit);
  in_service_ |= bit;
}

void Pic::end_of_interrupt() {
  for (int irq = 0; irq < 8; ++irq) {
    const uint8_t bit = uint8_t(1u << irq);
    if (in_service_ & bit) {
      in_service_ &= uint8_t(~bit);
      return;
    }
  }
}

uint8_t Pic::port_read(uint16_t port) {
  if (port == kMaskPort) return mask_;
  return requested_;  // the interrupt request register, the power-on read selection
}

void Pic::port_write(uint16_t port, uint8_t value) {
  if (port == kMaskPort) {
    mask_ = value;
  } else if (port == kCommandPort && value == kNonSpecificEoi) {
    end_of_interrupt();
  }
}

}  // namespace pc
