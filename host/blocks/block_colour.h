// The block colour encoding of a couleur byte (foreground MO5 colour << 4 |
// background): the two colours' low three bits as they are, their bit 3
// inverted and moved to the top.
//
//   bit 7      NOT bit 3 of the background
//   bit 6      NOT bit 3 of the foreground
//   bits 5..3  bits 2..0 of the foreground
//   bits 2..0  bits 2..0 of the background
#pragma once

#include <cstdint>

namespace host {

constexpr uint8_t block_colour(uint8_t attribute) {
  const unsigned fg = attribute >> 4;
  const unsigned bg = attribute & 0x0Fu;
  return uint8_t((~bg & 0x08u) << 4 | (~fg & 0x08u) << 3 | (fg & 0x07u) << 3 | (bg & 0x07u));
}

constexpr uint8_t attribute_of_block_colour(uint8_t stored) {
  const unsigned fg = ((stored & 0x78u) >> 3) ^ 0x08u;
  const unsigned bg = (stored & 0x07u) | ((stored & 0x80u) == 0 ? 0x08u : 0u);
  return uint8_t(fg << 4 | bg);
}

// The save compares bytes already encoded: equal stored bytes must be equal
// attributes.
constexpr bool block_colour_is_one_to_one() {
  for (unsigned a = 0; a < 256; ++a) {
    if (attribute_of_block_colour(block_colour(uint8_t(a))) != a) return false;
  }
  return true;
}
static_assert(block_colour_is_one_to_one());

}  // namespace host
