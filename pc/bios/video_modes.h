// The BIOS video modes of this machine's adapters, as the video BIOS lays
// them out and records them in the BIOS data area.
#pragma once

#include <cstdint>

#include "pc/video/adapter_kind.h"

namespace pc {

struct VideoMode {
  uint8_t number;
  bool text;
  uint8_t columns;
  uint8_t rows;
  uint16_t page_size;     // bytes of video memory a page takes (0040:004C)
  uint32_t memory;        // linear address of page 0's text, or of CGA-layout pixels
  uint8_t colour_bits;    // the bits of a pixel value (graphics modes)
  int mode_control;       // what 0040:0065 keeps (the CGA/MDA mode register), -1: left alone
  uint16_t cursor_shape;  // start line in the high byte, end line in the low byte
};

// The IBM BIOS values. Mode 0Dh has no CGA or MDA mode register to mirror, so
// the EGA BIOS leaves 0040:0065 as it was.
inline constexpr VideoMode kVideoModes[] = {
    {0x03, true, 80, 25, 0x1000, 0xB8000, 0, 0x29, 0x0607},
    {0x04, false, 40, 25, 0x4000, 0xB8000, 0x03, 0x2A, 0x0607},
    {0x07, true, 80, 25, 0x1000, 0xB0000, 0, 0x29, 0x0B0C},
    {0x0D, false, 40, 25, 0x2000, 0xA0000, 0x0F, -1, 0x0607},
};

inline const VideoMode* find_video_mode(uint8_t number) {
  for (const VideoMode& m : kVideoModes) {
    if (m.number == number) return &m;
  }
  return nullptr;
}

// Lines of a character cell: the CGA's 8, the EGA's 14 (and the monochrome
// display's), the VGA's 16; graphics modes draw characters 8 lines high.
constexpr uint8_t character_height(const VideoMode& mode, AdapterKind adapter) {
  if (!mode.text) return 8;
  switch (adapter) {
    case AdapterKind::kCga:
      return 8;
    case AdapterKind::kVga:
      return 16;
    case AdapterKind::kEga:
    case AdapterKind::kHercules:
      return 14;
  }
  return 8;
}

// Display pages: what the adapter's video memory holds of the mode's pages
// (16 KiB on the CGA, 32 KiB at B800h on the EGA and VGA, 64 KiB on the
// Hercules card, and 8 pages of mode 0Dh in the EGA's 256 KiB).
constexpr uint8_t page_count(const VideoMode& mode, AdapterKind adapter) {
  if (mode.number == 0x04) return 1;
  if (mode.number == 0x03 && adapter == AdapterKind::kCga) return 4;
  return 8;
}

}  // namespace pc
