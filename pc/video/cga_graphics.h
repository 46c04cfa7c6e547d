// The CGA's 320x200 four-colour graphics (BIOS mode 4), which the EGA and VGA
// reproduce at B800h: even pixel lines in the first 8 KiB bank, odd lines in
// the second, 80 bytes a line, four 2-bit pixels a byte, the leftmost in bits
// 7-6.
#pragma once

#include <array>
#include <cstdint>

#include "pc/video/picture.h"

namespace pc::cga_graphics {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr uint32_t kMemorySize = 0x4000;
constexpr uint32_t kBankSize = 0x2000;
constexpr uint32_t kBytesPerLine = 80;

// Colour select (port 3D9h) bits as mode 4 reads them.
constexpr uint8_t kBackgroundBits = 0x0F;
constexpr uint8_t kIntensityBit = 0x10;
constexpr uint8_t kPaletteBit = 0x20;

// The byte of pixel (x, y), with the display starting at byte 0.
constexpr uint32_t byte_offset(int x, int y) {
  return uint32_t(y & 1) * kBankSize + uint32_t(y >> 1) * kBytesPerLine + uint32_t(x >> 2);
}
// How far the pixel's two bits sit from bit 0 of its byte.
constexpr int bit_shift(int x) {
  return 6 - 2 * (x & 3);
}

// `memory` is the 16 KiB at B800h.
uint8_t read_pixel(const uint8_t* memory, int x, int y);
void write_pixel(uint8_t* memory, int x, int y, uint8_t colour, bool exclusive_or);

// The RGB of pixel values 0..3 on a CGA: 0 is the background colour, 1-3 are
// green/red/brown (palette 0) or cyan/magenta/white (palette 1), bright
// with the intensity bit.
std::array<uint32_t, 4> colours(uint8_t colour_select);
// The EGA palette register values 0..3 that show the same colours: what an
// EGA BIOS loads for mode 4 from the CGA colour select value.
std::array<uint8_t, 4> ega_palette(uint8_t colour_select);

// The whole screen, the display starting `start_bytes` into each bank.
void render(const uint8_t* memory, uint32_t start_bytes, const std::array<uint32_t, 4>& rgb,
            Picture& picture);

}  // namespace pc::cga_graphics
