// The native targets' side of the sys functions: each call goes to the
// process's current backend, the simulated machine itself when the program
// runs inside the machine's process, or the client link in a child process.
//
// Native only; programs never include this header.
#pragma once

#include <cstdint>

#include "sys/program.h"
#include "sys/regs.h"

namespace sys {

// A device on the I/O ports. The machine's backend hands its table of them to
// the sys functions, so that in the machine's own process a program's port
// access goes straight to the device: the EGA's registers are written around
// every group the host draws.
class PortDevice {
 public:
  virtual ~PortDevice() = default;
  virtual uint8_t port_read(uint16_t port) = 0;
  virtual void port_write(uint16_t port, uint8_t value) = 0;
  // A word written to `port` and `port + 1`, both decoded by this device:
  // the low byte first, as the bus delivers it. Devices whose index and data
  // registers sit at such a pair (the EGA's) take both in one call.
  virtual void port_write16(uint16_t port, uint16_t value);
};

// An index/data pair of ports in front of a file of plain registers, such as
// the EGA's graphics controller and sequencer: a write there only stores the
// value and notes that the registers changed. The device keeps its registers
// in such a file and attaches it to the pair, so that a write to it is a
// plain store wherever it comes from; reads, and indices beyond the file,
// still go to the device.
//
// The registers are bytes kept in words, and the file's own fields are of
// another width: a store through a byte pointer may alias anything, and a
// store of a register may alias a field of its own type, so after each one
// the compiler would reload the whole path to the next register.
using RegisterCell = uint16_t;

struct RegisterFile {
  static constexpr int kCapacity = 16;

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

// The machine's ports as the in-process backend lets the sys functions reach
// them: the device of each of the 65536 ports, and the register file whose
// index or data port it is (null where none). The tables are part of the
// view, not behind pointers, so that a write to a constant port costs one
// load before the register itself.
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

// A device that claims a window of the address space (the EGA's planes at
// A000h): reads and writes there go to it instead of to RAM.
class MemoryWindow {
 public:
  virtual ~MemoryWindow() = default;
  virtual uint8_t window_read(uint32_t offset) = 0;
  virtual void window_write(uint32_t offset, uint8_t value) = 0;
  // REP MOVSB from one place in the window to another: a read and a write
  // per byte, ascending. A device may take the whole move in one call.
  virtual void window_copy(uint32_t to, uint32_t from, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) window_write(to + i, window_read(from + i));
  }
};

// The machine's memory as the in-process backend lets the sys functions reach
// it directly: the 1 MiB of RAM and the one window a device claims. The
// machine keeps it up to date while it lives.
struct MemoryView {
  uint8_t* bytes = nullptr;
  uint32_t window_base = 0;
  uint32_t window_size = 0;
  MemoryWindow* window = nullptr;
};

class Backend {
 public:
  virtual ~Backend() = default;

  virtual void int86(uint8_t vector, Regs& regs) = 0;
  virtual void call_interrupt_handler(FarPtr handler, Regs& regs) = 0;
  virtual void set_interrupt_flag(bool enabled) = 0;
  virtual bool interrupt_flag() const = 0;

  virtual uint8_t in8(uint16_t port) = 0;
  virtual void out8(uint16_t port, uint8_t value) = 0;
  virtual uint16_t in16(uint16_t port) = 0;
  virtual void out16(uint16_t port, uint16_t value) = 0;

  // Far memory, by 20-bit linear address.
  virtual uint8_t read8(uint32_t linear) = 0;
  virtual void write8(uint32_t linear, uint8_t value) = 0;
  virtual uint16_t read16(uint32_t linear) = 0;
  virtual void write16(uint32_t linear, uint16_t value) = 0;
  virtual void fill8(uint32_t linear, uint8_t value, uint16_t count) = 0;
  virtual void fill16(uint32_t linear, uint16_t value, uint16_t count) = 0;
  virtual void copy(FarPtr to, FarPtr from, uint16_t count) = 0;
  virtual void read_block(void* to, FarPtr from, uint16_t count) = 0;
  virtual void write_block(FarPtr to, const void* from, uint16_t count) = 0;

  // The running program's own entry points, far data and PSP.
  virtual FarPtr entry_address(InterruptHandler handler) = 0;
  virtual uint8_t* far_data_base() = 0;
  virtual FarPtr far_data_address() = 0;
  virtual uint16_t psp_segment() = 0;
  virtual uint16_t program_paragraphs() = 0;

  // The ports, when their devices are in this process; null for a backend
  // whose devices are elsewhere (every access then goes through it).
  virtual const PortView* port_view() { return nullptr; }
  // The memory, when it lives in this process; null otherwise.
  virtual const MemoryView* memory_view() { return nullptr; }
  // Where the backend keeps far_data_base() of the code running now, as long
  // as it is the current backend (null in the slot when there is none);
  // null for a backend that keeps none.
  virtual uint8_t* const* far_data_slot() { return nullptr; }
};

// The process's current backend; null when no machine is there.
Backend* current_backend();
void set_current_backend(Backend* backend);

}  // namespace sys
