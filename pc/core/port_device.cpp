/*
 * Sends a 16-bit write as byte writes to two consecutive ports.
 */
#include "pc/core/port_device.h"

namespace pc {

void PortDevice::port_write16(uint16_t port, uint16_t value) {
  port_write(port, uint8_t(value));
  port_write(uint16_t(port + 1), uint8_t(value >> 8));
}

}  // namespace pc
