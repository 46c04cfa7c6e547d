// The MO5 screen that the host emulates: 320 x 200 pixels, 40 x 25 character
// cells of 8 x 8 pixels. The planes hold it a group of 8 pixels to the byte,
// the leftmost pixel in bit 7, 40 groups to a pixel line, so a cell is one
// group wide.
#pragma once

#include <cstdint>

namespace host {

constexpr uint16_t kScreenWidth = 320;   // pixels on a line
constexpr uint16_t kScreenHeight = 200;  // pixel lines
constexpr uint16_t kCellLines = 8;       // pixel lines of a character cell
constexpr uint16_t kTextColumns = 40;    // character cells on a row, columns 1..40
constexpr uint16_t kTextRows = 25;       // character rows, 0..24

constexpr uint16_t kBytesPerLine = kScreenWidth / 8;            // 40 groups
constexpr uint16_t kBytesPerRow = kCellLines * kBytesPerLine;   // a character row: 320
constexpr uint16_t kPlaneSize = kScreenHeight * kBytesPerLine;  // 8000

static_assert(kTextColumns == kBytesPerLine && kTextRows * kCellLines == kScreenHeight);

}  // namespace host
