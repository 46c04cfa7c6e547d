// A device on the I/O ports: it decodes the ports the bus attaches it to.
#pragma once

#include <cstdint>

namespace sys::native {

class PortDevice {
 public:
  virtual ~PortDevice() = default;
  virtual uint8_t port_read(uint16_t port) = 0;
  virtual void port_write(uint16_t port, uint8_t value) = 0;
  // A word written to `port` and `port + 1`, both decoded by this device:
  // the low byte first, as the bus delivers it. Devices whose index and data
  // registers sit at such a pair (the EGA's) take both in one call.
  // Defined here, as every other member is: every native program compiles
  // the fast paths, which name this class, and links nothing of the machine.
  virtual void port_write16(uint16_t port, uint16_t value) {
    port_write(port, uint8_t(value));
    port_write(uint16_t(port + 1), uint8_t(value >> 8));
  }
};

}  // namespace sys::native
