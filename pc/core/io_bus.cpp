#include "pc/core/io_bus.h"

#include <cstdio>
#include <string>

namespace pc {

namespace {
std::string port_name(uint16_t port) {
  char text[8];
  std::snprintf(text, sizeof text, "%04Xh", port);
  return text;
}
}  // namespace

void IoBus::attach(uint16_t first, uint16_t last, PortDevice* device) {
  for (uint32_t p = first; p <= last; ++p) devices_[p] = device;
}

void IoBus::detach(uint16_t first, uint16_t last) {
  for (uint32_t p = first; p <= last; ++p) devices_[p] = nullptr;
}

uint8_t IoBus::unhandled_read(uint16_t port) {
  log_.write_once("in " + port_name(port), "read of port " + port_name(port) + ", which nothing decodes");
  return 0xFF;
}

void IoBus::unhandled_write(uint16_t port) {
  log_.write_once("out " + port_name(port),
                  "write to port " + port_name(port) + ", which nothing decodes");
}

}  // namespace pc
