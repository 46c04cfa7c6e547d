// Every bit of a forme byte doubled into a 16-bit mask, the most significant
// bit first (bit 7 becomes bits 15-14): the two-bit pixels of a CGA group,
// and the two Hercules pixels that show one emulated pixel.
#pragma once

#include <cstdint>

namespace host {

struct DoubledBits {
  uint16_t of[256];
};

constexpr DoubledBits make_doubled_bits() {
  DoubledBits table{};
  for (uint16_t byte = 0; byte < 256; ++byte) {
    uint16_t mask = 0;
    for (uint8_t bit = 0x80; bit != 0; bit = uint8_t(bit >> 1)) {
      mask = uint16_t(mask << 2);
      if ((byte & bit) != 0) mask = uint16_t(mask | 3);
    }
    table.of[byte] = mask;
  }
  return table;
}

inline constexpr DoubledBits kDoubledBits = make_doubled_bits();

}  // namespace host
