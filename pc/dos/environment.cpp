/*
 * Builds and reads environment blocks as plain bytes: from_strings() or read_strings() supplies
 * the strings with their double zero, and for_program() appends the count word and the path.
 */
#include "pc/dos/environment.h"

namespace pc::dos::environment {

std::vector<uint8_t> from_strings(const std::vector<std::string>& strings) {
  std::vector<uint8_t> block;
  for (const std::string& s : strings) {
    block.insert(block.end(), s.begin(), s.end());
    block.push_back(0);
  }
  // Without strings no terminator has been written yet, so one is added here; {"A=1"} needs only
  // the final zero after its own.
  if (block.empty()) block.push_back(0);
  block.push_back(0);
  return block;
}

std::optional<std::vector<uint8_t>> read_strings(Memory& memory, uint16_t segment) {
  const uint32_t base = uint32_t{segment} << 4;
  std::vector<uint8_t> block;
  // The bound leaves room for the look-ahead: the last byte read is at offset 7FFFh.
  for (uint32_t i = 0; i + 1 < kEnvironmentMaxBytes; ++i) {
    const uint8_t c = memory.read8(base + i);
    block.push_back(c);
    if (c == 0 && memory.read8(base + i + 1) == 0) {
      block.push_back(0);
      return block;
    }
  }
  return std::nullopt;
}

std::vector<uint8_t> for_program(std::vector<uint8_t> strings, const std::string& program_path) {
  strings.push_back(1);
  strings.push_back(0);
  strings.insert(strings.end(), program_path.begin(), program_path.end());
  strings.push_back(0);
  return strings;
}

}  // namespace pc::dos::environment
