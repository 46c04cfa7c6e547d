#include "client/module_kit/block_check.h"

namespace client {

namespace {

// The block's layout: 0x00, L high and low, three 0x00, width - 1,
// height - 1, the streams (L bytes), 0xFF and four 0x00.
constexpr uint16_t kHeaderBytes = 8;
constexpr uint16_t kTrailerBytes = 5;
constexpr uint8_t kTrailerMark = 0xFF;

// One stream from `at`, items of a run (n 1..255, v) or a literal (0x00, n
// 1..255, n bytes), ended by 0x00 0x00, that must give `bytes` bytes
// without reaching `end`; `at` is left after its end.
bool stream_gives(const uint8_t* block, uint16_t& at, uint16_t end, uint32_t bytes) {
  uint32_t given = 0;
  for (;;) {
    if (end - at < 2) return false;
    const uint8_t first = block[at];
    const uint8_t second = block[at + 1];
    if (first == 0x00 && second == 0x00) {
      at = uint16_t(at + 2);
      return given == bytes;
    }
    if (first != 0x00) {  // a run of `first` copies of `second`
      given += first;
      at = uint16_t(at + 2);
    } else {  // a literal of `second` bytes
      if (end - at - 2 < second) return false;
      given += second;
      at = uint16_t(at + 2 + second);
    }
    if (given > bytes) return false;
  }
}

}  // namespace

bool is_whole_block(const uint8_t* block, uint16_t length, CellRect cells) {
  if (length < kHeaderBytes + kTrailerBytes) return false;
  const uint16_t streams = uint16_t(block[1] << 8 | block[2]);
  if (uint32_t(streams) + kHeaderBytes + kTrailerBytes != length) return false;
  if (block[0] != 0 || block[3] != 0 || block[4] != 0 || block[5] != 0) return false;
  if (block[6] != cells.width - 1 || block[7] != cells.height - 1) return false;
  const uint16_t end = uint16_t(kHeaderBytes + streams);
  if (block[end] != kTrailerMark) return false;
  for (uint16_t i = 1; i < kTrailerBytes; ++i) {
    if (block[end + i] != 0) return false;
  }
  // A plane's bytes: a group for each of the 8 lines of each cell.
  const uint32_t plane = uint32_t(cells.width) * cells.height * 8;
  uint16_t at = kHeaderBytes;
  return stream_gives(block, at, end, plane) && stream_gives(block, at, end, plane) && at == end;
}

}  // namespace client
