// The host's services that the binding calls, by their codes in AH.
#pragma once

#include <cstdint>

namespace client {

enum HostService : uint8_t {
  kEnterGraphics = 10,
  kGlyphTable = 15,
  kExchangeState = 22,
  kKeyWaiting = 25,
  kReadKey = 27,
  kLeaveGraphics = 29,
};

// Service 10's AL that also makes the host hook DOS for the text channel.
constexpr uint8_t kHookDos = 1;

constexpr uint16_t service_ax(HostService service, uint8_t al = 0) {
  return uint16_t(service << 8 | al);
}

}  // namespace client
