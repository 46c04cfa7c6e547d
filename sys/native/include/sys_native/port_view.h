// The tables the I/O bus decodes ports with: the device of each of the 65536
// ports, and the register file whose index or data port it is (null where
// none). A program in the machine's process reaches them directly too (the
// fast paths), so one place decides where a port write goes.
#pragma once

#include <cstdint>

#include "sys_native/port_device.h"
#include "sys_native/register_file.h"

namespace sys::native {

struct PortView {
  static constexpr uint32_t kPorts = 0x10000;

  PortDevice* devices[kPorts] = {};
  RegisterFile* index_files[kPorts] = {};
  RegisterFile* data_files[kPorts] = {};

  // A write to whatever decodes the port, its register file first; false
  // when nothing here takes it.
  bool write8(uint16_t port, uint8_t value) const {
    if (RegisterFile* f = index_files[port]) {
      f->select(value);
      return true;
    }
    if (RegisterFile* f = data_files[port]) {
      if (f->write_data(value)) return true;
    }
    if (PortDevice* d = devices[port]) {
      d->port_write(port, value);
      return true;
    }
    return false;
  }
  // A word to the index port of a register file, or to a pair of ports that
  // one device decodes; false for the caller to make two byte writes of it
  // (a pair that a register file shares with another port, for one).
  bool write16(uint16_t port, uint16_t value) const {
    const auto next = uint16_t(port + 1);
    if (RegisterFile* f = index_files[port]) {
      if (f->write_pair(value)) return true;
      // An index beyond the file: the file takes the index, the device the
      // byte for the register that does not exist.
      f->select(uint8_t(value));
      return write8(next, uint8_t(value >> 8));
    }
    PortDevice* d = devices[port];
    if (d == nullptr || d != devices[next] || data_files[port] != nullptr ||
        index_files[next] != nullptr || data_files[next] != nullptr) {
      return false;
    }
    d->port_write16(port, value);
    return true;
  }
};

}  // namespace sys::native
