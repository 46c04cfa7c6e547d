// The I/O port space. Each device registers the ports it decodes; a port that
// nobody decodes reads FFh (an open bus) and is logged once.
#pragma once

#include <cstdint>
#include <memory>

#include "pc/core/log.h"
#include "sys_native/port_view.h"

namespace pc {

// The devices and register files the bus decodes ports with are those the
// fast paths of a program in this process reach: the native side of the
// program interface defines them.
using sys::native::PortDevice;
using sys::native::PortView;
using sys::native::RegisterCell;
using sys::native::RegisterFile;

class IoBus {
 public:
  explicit IoBus(Log& log);
  IoBus(const IoBus&) = delete;
  IoBus& operator=(const IoBus&) = delete;

  void attach(uint16_t first, uint16_t last, PortDevice* device);
  void detach(uint16_t first, uint16_t last);
  // An index/data pair of plain registers in front of a device already
  // attached there; detaching either port removes it.
  void attach_register_file(RegisterFile* file);

  // The tables themselves, which a program in this process reaches directly.
  const PortView& view() const { return *view_; }

  // The devices' own ports are the hot path (the EGA's registers are written
  // around every group drawn): the lookup is inline, the rest out of line.
  uint8_t read8(uint16_t port) {
    if (PortDevice* d = view_->devices[port]) return d->port_read(port);
    return unhandled_read(port);
  }
  void write8(uint16_t port, uint8_t value) {
    if (!view_->write8(port, value)) unhandled_write(port);
  }
  // A word access is two byte accesses, low byte at the lower port.
  uint16_t read16(uint16_t port) {
    return uint16_t(read8(port) | (read8(uint16_t(port + 1)) << 8));
  }
  void write16(uint16_t port, uint16_t value) {
    if (view_->write16(port, value)) return;
    write8(port, uint8_t(value));
    write8(uint16_t(port + 1), uint8_t(value >> 8));
  }

 private:
  uint8_t unhandled_read(uint16_t port);
  void unhandled_write(uint16_t port);

  Log& log_;
  // 1.5 MiB of tables: on the heap.
  std::unique_ptr<PortView> view_;
};

}  // namespace pc
