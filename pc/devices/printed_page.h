// A sheet as the dot-matrix printer leaves it: continuous US fanfold paper,
// 8.5 x 11 inches, seen at 360 dots per inch, one bit a pixel (1 = ink).
//
// 360 is the smallest resolution at which every step the printer makes is a
// whole number of pixels: 1/60 inch (bit-image columns) is 6, 1/72 inch (the
// pins) 5, 1/120 inch (text dots) 3, 1/180 inch (the 24-pin head's line
// unit) 2; only the 9-pin head's 1/216 inch is not, and it is rounded.
#pragma once

#include <cstdint>

namespace pc {

struct PrintedPage {
  static constexpr int kDotsPerInch = 360;
  static constexpr int kWidth = 3060;   // 8.5 inches
  static constexpr int kHeight = 3960;  // 11 inches
  static constexpr int kStride = (kWidth + 7) / 8;

  // Row by row from the top, kStride bytes a row, bit 7 of a byte leftmost.
  const uint8_t* bits = nullptr;

  bool ink(int x, int y) const { return (bits[y * kStride + x / 8] & (0x80 >> (x % 8))) != 0; }
};

}  // namespace pc
