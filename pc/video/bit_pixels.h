// One byte of a one-bit-a-pixel display as eight RGB pixels, bit 7 leftmost,
// from a table of masks so that a frame is drawn without a test per pixel.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace pc {

inline constexpr std::array<std::array<uint32_t, 8>, 256> kBitPixelMasks = [] {
  std::array<std::array<uint32_t, 8>, 256> table{};
  for (size_t b = 0; b < 256; ++b) {
    for (size_t k = 0; k < 8; ++k) table[b][k] = ((b >> (7 - k)) & 1) ? 0xFFFFFFFFu : 0u;
  }
  return table;
}();

// Lit pixels get `lit`, the others black.
inline void expand_bit_pixels(uint8_t byte, uint32_t lit, uint32_t* out) {
  const std::array<uint32_t, 8>& masks = kBitPixelMasks[byte];
  for (size_t k = 0; k < 8; ++k) out[k] = masks[k] & lit;
}

}  // namespace pc
