#include "pc/core/io_bus.h"

#include <stdexcept>
#include <string>

#include "pc/core/hex_text.h"

namespace pc {

IoBus::IoBus(Log& log) : log_(log) {
  devices_.fill(nullptr);
  files_.fill(nullptr);
  view_.devices = devices_.data();
  view_.files = files_.data();
}

void IoBus::attach(uint16_t first, uint16_t last, PortDevice* device) {
  for (uint32_t p = first; p <= last; ++p) devices_[p] = device;
}

void IoBus::detach(uint16_t first, uint16_t last) {
  for (uint32_t p = first; p <= last; ++p) {
    devices_[p] = nullptr;
    if (const sys::RegisterFile* file = files_[p]) {
      const auto index_port = uint16_t(file->index_port);
      files_[index_port] = nullptr;
      files_[uint16_t(index_port + 1)] = nullptr;
    }
  }
}

void IoBus::attach_register_file(sys::RegisterFile* file) {
  const auto index_port = uint16_t(file->index_port);
  const auto data_port = uint16_t(index_port + 1);
  const bool attached = devices_[index_port] != nullptr && devices_[data_port] != nullptr;
  if (!attached || files_[index_port] != nullptr || files_[data_port] != nullptr) {
    // A wiring fault of the machine itself, not something a program does.
    throw std::logic_error("io bus: the register file at " + hex_word(index_port) +
                           " has no device or meets another one");
  }
  files_[index_port] = file;
  files_[data_port] = file;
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
