// What kelcall writes to its output file (KELCALL.OUT), read back: its
// lines, and the number a peek line shows.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace test_support {

// The output's lines, without their CR LF.
inline std::vector<std::string> kelcall_lines(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The 32-bit number of a 4-byte peek line ("peek SSSS:OOOO: hh hh hh hh"),
// the lowest byte first.
inline uint32_t peeked_dword(const std::string& line) {
  std::istringstream in(line.substr(line.find(": ") + 2));
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) {
    std::string b;
    in >> b;
    value |= uint32_t(std::stoul(b, nullptr, 16)) << (8 * i);
  }
  return value;
}

}  // namespace test_support
