/*
 * Reads the character cells of the displayed text page straight from video memory, locating them
 * by the mode, column count and page offset in the BIOS data area, and turns each byte into UTF-8
 * through its Unicode value.
 */
#include "front/runner/screen_text.h"

#include "pc/core/bios_data_area.h"
#include "pc/video/cp437.h"

namespace front {

std::string cp437_to_utf8(uint8_t c) {
  const uint32_t u = pc::cp437::to_unicode(c);
  std::string out;
  if (u < 0x80) {
    out += char(u);
  } else if (u < 0x800) {
    out += char(0xC0 | (u >> 6));
    out += char(0x80 | (u & 0x3F));
  } else {
    out += char(0xE0 | (u >> 12));
    out += char(0x80 | ((u >> 6) & 0x3F));
    out += char(0x80 | (u & 0x3F));
  }
  return out;
}

std::string screen_text(pc::Machine& machine) {
  const pc::Memory& m = machine.memory();
  const uint8_t mode = m.bytes()[pc::bda::at(pc::bda::kVideoMode)];
  uint32_t base = 0;
  if (mode == 7) {
    base = 0xB0000;
  } else if (mode <= 3) {
    base = 0xB8000;
  } else {
    return {};
  }
  const int columns = m.bytes()[pc::bda::at(pc::bda::kColumns)];
  base += m.raw16(pc::bda::at(pc::bda::kPageStart));
  std::string text;
  // Blank rows wait here until a later row has text, so gaps inside the screen survive.
  std::string pending_blank_rows;
  for (int row = 0; row < 25; ++row) {
    std::string line;
    int last = -1;
    for (int col = 0; col < columns; ++col) {
      // The character is the first byte of each two-byte cell: row 1, column 2 at 80 columns is 2
      // * 82 = 164 bytes in.
      const uint8_t c = m.bytes()[base + uint32_t(2 * (row * columns + col))];
      if (c != ' ' && c != 0) last = col;
    }
    for (int col = 0; col <= last; ++col) {
      const uint8_t c = m.bytes()[base + uint32_t(2 * (row * columns + col))];
      line += cp437_to_utf8(c == 0 ? uint8_t(' ') : c);
    }
    if (line.empty()) {
      pending_blank_rows += "\n";
    } else {
      text += pending_blank_rows + line + "\n";
      pending_blank_rows.clear();
    }
  }
  return text;
}

}  // namespace front
