// The text window in the Hercules banks: a character row is 12 Hercules
// lines, three bank rows of 90 bytes in each of the four banks.
#include "host/screen/adapters/hercules/backend.h"
#include "host/screen/adapters/video_memory.h"
#include "sys/machine.h"

namespace host {

namespace {

constexpr uint16_t kBankRowsPerRow = 3;
constexpr uint16_t kRowBytes = kBankRowsPerRow * kHerculesBytesPerLine;  // 270 in each bank
constexpr uint8_t kLinesPerRow = 12;
constexpr uint16_t kBankSegmentStep = kHerculesBankSize / 16;

sys::FarPtr bank(uint16_t n, uint16_t offset) {
  return sys::far_ptr(uint16_t(kHerculesSegment + n * kBankSegmentStep), offset);
}

// The byte in each bank where the Hercules lines of a plane offset's row
// begin: emulated line pair y / 2 starts at Hercules line 24 + 3 (y / 2).
uint16_t bank_offset(uint16_t plane_offset) {
  return uint16_t(((plane_offset / kBytesPerLine / 2) * 3 + kHerculesFirstLine) / 4 *
                  kHerculesBytesPerLine);
}

// One Hercules line up: each bank's line goes to the bank below it on the
// same bank row, bank 0 of the next row to bank 3; the last line goes dark.
// The line below the window is never read: below row 24 it would lie under
// the MO5 picture.
void scroll_one_line(uint16_t first, uint16_t end) {
  for (uint16_t row = first; row < end; row = uint16_t(row + kHerculesBytesPerLine)) {
    for (uint16_t n = 0; n + 1 < kHerculesBanks; ++n) {
      sys::copy_far(bank(n, row), bank(uint16_t(n + 1), row), kHerculesBytesPerLine);
    }
    const auto next = uint16_t(row + kHerculesBytesPerLine);
    if (next < end) {
      sys::copy_far(bank(kHerculesBanks - 1, row), bank(0, next), kHerculesBytesPerLine);
    }
  }
  sys::fill8(bank(kHerculesBanks - 1, uint16_t(end - kHerculesBytesPerLine)), 0,
             kHerculesBytesPerLine);
}

}  // namespace

void hercules_scroll_text_window(HostData&, const TextWindowRows& w, bool smooth) {
  const uint16_t first = bank_offset(w.start());
  const uint16_t end = bank_offset(w.end());
  if (!smooth) {
    for (uint16_t n = 0; n < kHerculesBanks; ++n) {
      sys::copy_far(bank(n, first), bank(n, uint16_t(first + kRowBytes)),
                    uint16_t(end - first - kRowBytes));
    }
    for (uint16_t n = 0; n < kHerculesBanks; ++n) {
      sys::fill8(bank(n, uint16_t(end - kRowBytes)), 0, kRowBytes);
    }
    return;
  }
  for (uint8_t line = 0; line < kLinesPerRow; ++line) scroll_one_line(first, end);
}

void hercules_clear_text_window(HostData&, const TextWindowRows& w) {
  const uint16_t first = bank_offset(w.start());
  const uint16_t end = bank_offset(w.end());
  for (uint16_t n = 0; n < kHerculesBanks; ++n)
    sys::fill8(bank(n, first), 0, uint16_t(end - first));
}

}  // namespace host
