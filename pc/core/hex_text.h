// Numbers as the machine's log lines write them: hex digits and "h".
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace pc {

inline std::string hex_byte(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02Xh", value & 0xFFu);
  return text;
}

inline std::string hex_word(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "%04Xh", value & 0xFFFFu);
  return text;
}

// A device's port as its own log lines write it: 3D8h, 3C5h, 378h.
inline std::string port_text(uint16_t port) {
  char text[8];
  std::snprintf(text, sizeof text, "%03Xh", unsigned{port});
  return text;
}

}  // namespace pc
