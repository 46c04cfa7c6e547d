/*
 * Fills and clears the port tables that the inline reads and writes look up: a device per port,
 * and index/data register files laid over ports that already have devices. A device must therefore
 * be attached before its register file. Accesses that find no device end in the logging fallbacks.
 */
#include "pc/core/io_bus.h"

#include <stdexcept>
#include <string>

#include "pc/core/hex_text.h"

namespace pc {

IoBus::IoBus(Log& log) : log_(log), view_(std::make_unique<PortView>()) {}

void IoBus::attach(uint16_t first, uint16_t last, PortDevice* device) {
  // The counter is wider than a port, since a 16-bit one would wrap at last = FFFFh and never end.
  for (uint32_t p = first; p <= last; ++p) view_->devices[p] = device;
}

void IoBus::detach(uint16_t first, uint16_t last) {
  PortView& v = *view_;
  for (uint32_t p = first; p <= last; ++p) {
    v.devices[p] = nullptr;
    // Either port of a pair leads to its file, and both entries go together, though the other port
    // keeps its device.
    const RegisterFile* file = v.index_files[p] != nullptr ? v.index_files[p] : v.data_files[p];
    if (file != nullptr) {
      const auto index_port = uint16_t(file->index_port);
      v.index_files[index_port] = nullptr;
      v.data_files[uint16_t(index_port + 1)] = nullptr;
    }
  }
}

void IoBus::attach_register_file(RegisterFile* file) {
  PortView& v = *view_;
  const auto index_port = uint16_t(file->index_port);
  const auto data_port = uint16_t(index_port + 1);
  const bool attached = v.devices[index_port] != nullptr && v.devices[data_port] != nullptr;
  const bool taken = v.index_files[index_port] != nullptr || v.data_files[index_port] != nullptr ||
                     v.index_files[data_port] != nullptr || v.data_files[data_port] != nullptr;
  // Checked before anything is stored, so a throw leaves the tables unchanged.
  if (!attached || taken) {
    // A wiring fault of the machine itself, not something a program does.
    throw std::logic_error("io bus: the register file at " + hex_word(index_port) +
                           " has no device or meets another one");
  }
  v.index_files[index_port] = file;
  v.data_files[data_port] = file;
}

uint8_t IoBus::unhandled_read(uint16_t port) {
  log_.write_once("in " + hex_word(port),
                  "read of port " + hex_word(port) + ", which nothing decodes");
  return 0xFF;
}

void IoBus::unhandled_write(uint16_t port) {
  log_.write_once("out " + hex_word(port),
                  "write to port " + hex_word(port) + ", which nothing decodes");
}

}  // namespace pc
