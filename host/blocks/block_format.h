// The screen block: a rectangle of text cells of both planes, compressed into
// client memory by service 6 and drawn back by service 13.
//
//   offset 0      0x00
//   offset 1, 2   L: the bytes from offset 8 to the last one of the couleur
//                 stream, high byte first
//   offset 3..5   0x00
//   offset 6, 7   width - 1 and height - 1, in cells (signed for the draw)
//   offset 8      the forme stream, then the couleur stream
//   offset 8 + L  0xFF, then four 0x00
//
// Each plane's bytes are taken down each column of the rectangle (one group
// wide, 8 lines per cell row), the columns from the left, as one sequence
// whatever the column boundaries. A stream is a series of items ended by
// 0x00 0x00: a run (n 1..255, v: n copies of v) or a literal (0x00, n 1..255,
// then n bytes as they are). Couleur bytes are stored in the block colour
// encoding (block_colour.h).
#pragma once

#include <cstdint>

#include "host/base/screen_geometry.h"

namespace host {

constexpr uint16_t kBlockLengthHigh = 1;
constexpr uint16_t kBlockLengthLow = 2;
constexpr uint16_t kBlockWidth = 6;
constexpr uint16_t kBlockHeight = 7;
constexpr uint16_t kBlockHeaderBytes = 8;
// The header, the trailer's five bytes: a block is L + 13 bytes long.
constexpr uint16_t kBlockFrameBytes = 13;
constexpr uint8_t kBlockTrailerMark = 0xFF;
constexpr uint8_t kBlockTrailerZeros = 4;

// A run's count, or a literal's after its leading 0x00; 0x00 0x00 ends a stream.
constexpr uint8_t kLiteralMark = 0x00;
constexpr uint8_t kLongestItem = 255;

}  // namespace host
