// The sixteen colours of an IRGB display (CGA, and EGA/VGA at 200 lines), and
// how a six-bit EGA palette value shows on a 200-line display.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

// Indexed by I R G B (bit 3 intensity, bit 2 red, bit 1 green, bit 0 blue).
// Colour 6 is brown, not dark yellow: the monitor halves the green of RG.
inline constexpr std::array<uint32_t, 16> kRgbiColours = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// A 200-line display takes only R G B from bits 2-0 and intensity from bit 4
// (the secondary green) of the six-bit value r g b R G B; bits 3 and 5 are lost.
constexpr uint8_t rgbi_index_of_palette_value(uint8_t value) {
  return uint8_t(((value >> 1) & 0x08) | (value & 0x07));
}

constexpr uint32_t rgb_of_palette_value(uint8_t value) {
  return kRgbiColours[rgbi_index_of_palette_value(value)];
}

// The IRGB colour number as an EGA palette value (intensity on bit 4).
constexpr uint8_t palette_value_of_rgbi(uint8_t colour) {
  return uint8_t(((colour & 0x08) << 1) | (colour & 0x07));
}

}  // namespace pc
