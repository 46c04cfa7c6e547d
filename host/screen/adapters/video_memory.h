// Where each adapter's graphics memory lies and how an emulated pixel line
// and group find their place in it.
#pragma once

#include <cstdint>

#include "host/base/screen_geometry.h"

namespace host {

// CGA, BIOS mode 4: even pixel lines in the bank at B800:0000, odd ones in
// the bank at B800:2000, 80 bytes (320 two-bit pixels) per line.
constexpr uint16_t kCgaSegment = 0xB800;
constexpr uint16_t kCgaOddBank = 0x2000;
constexpr uint16_t kCgaBytesPerLine = 80;

// EGA, BIOS mode 0Dh: 40 bytes per line in each of four planes, so a group
// has the same offset in video memory as in the planes.
constexpr uint16_t kEgaSegment = 0xA000;

// Hercules graphics page 0: four banks of 8 KiB holding lines 4k .. 4k + 3
// at byte 90k. The emulated screen is shown doubled in width from byte 5 and
// one and a half times in height from line 24.
constexpr uint16_t kHerculesSegment = 0xB000;
constexpr uint16_t kHerculesBankSize = 0x2000;
constexpr uint16_t kHerculesBanks = 4;
constexpr uint16_t kHerculesBytesPerLine = 90;
constexpr uint16_t kHerculesFirstLine = 24;
constexpr uint16_t kHerculesFirstByte = 5;

// Offset in B800 of group column `offset mod 40` of pixel line `offset / 40`.
constexpr uint16_t cga_group_address(uint16_t offset) {
  const uint16_t y = offset / kBytesPerLine;
  return uint16_t(2 * (offset % kBytesPerLine) + ((y & 1) != 0 ? kCgaOddBank : 0) +
                  (y / 2) * kCgaBytesPerLine);
}

// The Hercules line that shows emulated pixel line y; an even y is shown on
// the next line as well, so lines 2k and 2k + 1 take three Hercules lines.
constexpr uint16_t hercules_line(uint16_t y) {
  return uint16_t(kHerculesFirstLine + 3 * (y / 2) + 2 * (y & 1));
}

constexpr uint16_t hercules_line_start(uint16_t line) {
  return uint16_t((line & 3) * kHerculesBankSize + (line >> 2) * kHerculesBytesPerLine);
}

// Offset in B000 of the first of the two bytes of group column c on a line.
constexpr uint16_t hercules_group_address(uint16_t line, uint16_t c) {
  return uint16_t(hercules_line_start(line) + kHerculesFirstByte + 2 * c);
}

// A 16-bit pattern stored with its high byte (the leftmost pixels) at the
// lower address, as one little-endian word.
constexpr uint16_t leftmost_first(uint16_t pattern) {
  return uint16_t((pattern >> 8) | (pattern << 8));
}

}  // namespace host
