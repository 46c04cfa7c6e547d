// Register values as the BIOS's log lines write them: two hex digits and "h".
#pragma once

#include <cstdio>
#include <string>

namespace pc {

inline std::string hex_byte(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02Xh", value & 0xFFu);
  return text;
}

}  // namespace pc
