// An index/data pair of ports in front of a file of plain registers, such as
// the EGA's graphics controller and sequencer or a CRT controller: a write there only stores the
// value and notes that the registers changed. The device keeps its registers
// in such a file and the bus attaches it to the pair, so that a write to it is
// a plain store wherever it comes from; reads, and indices beyond the file,
// still go to the device.
#pragma once

#include <cstdint>

namespace sys::native {

// The registers are bytes, kept in words; the file's own fields are of
// another width.
using RegisterCell = uint16_t;

struct RegisterFile {
  // The widest file is the EGA's CRT controller, 25 registers behind a
  // five-bit index.
  static constexpr int kCapacity = 32;

  uint32_t index_port = 0;  // the data port is the next one
  uint32_t index_mask = 0;  // the index bits the device decodes
  uint32_t count = 0;       // registers 0 .. count - 1 exist
  uint32_t changed = 0;     // set by every register write; the device clears it
  RegisterCell index = 0;
  RegisterCell values[kCapacity] = {};

  // A byte to the index port.
  void select(uint8_t value) { index = RegisterCell(value & index_mask); }
  // A byte to the data port; false when the index is beyond the file, for
  // the device to take.
  bool write_data(uint8_t value) {
    if (index >= count) return false;
    values[index] = value;
    changed = 1;
    return true;
  }
  // OUT DX, AX to the index port: the index, then the register's value;
  // false, with nothing done, when the index is beyond the file.
  bool write_pair(uint16_t value) {
    const uint32_t i = value & index_mask;
    if (i >= count) return false;
    index = RegisterCell(i);
    values[i] = RegisterCell(value >> 8);
    changed = 1;
    return true;
  }
};

}  // namespace sys::native
