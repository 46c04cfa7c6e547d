// What the tests of character output share: MO5 text sent through service
// 35, the cells of the host's planes read as glyphs, and the shapes the
// picture should show for them.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "host/base/host_state.h"
#include "host/screen/text/fonts.h"
#include "sys/machine.h"
#include "tests/support/screen_rig.h"

namespace host_test {

// A glyph as the font stores it: bottom pixel line first.
using Glyph = std::array<uint8_t, 8>;

inline constexpr Glyph kBlank = {};

// The MO5 text stream, one byte per service 35 call.
inline void print(const std::vector<uint8_t>& bytes) {
  for (uint8_t b : bytes) {
    sys::Regs r;
    r.al() = b;
    call_service(35, r);
  }
}
inline void print_text(const std::string& text) {
  print(std::vector<uint8_t>(text.begin(), text.end()));
}

// The position sequence of the cell at (row 0..24, column 1..40).
inline std::vector<uint8_t> at(int row, int column) {
  return {0x1F, uint8_t(0x40 + row), uint8_t(0x40 + column)};
}
inline void move_to(int row, int column) {
  print(at(row, column));
}

inline uint16_t cell_line_offset(int row, int column, int line) {
  return uint16_t(row * 320 + line * 40 + column - 1);
}

// The forme bytes of a cell from its bottom pixel line up.
inline Glyph cell_glyph(const host::HostData& h, int row, int column) {
  Glyph g{};
  for (int i = 0; i < 8; ++i) g[size_t(i)] = h.planes.forme[cell_line_offset(row, column, 7 - i)];
  return g;
}

// The couleur bytes of a cell, when all eight are the same; -1 otherwise.
inline int cell_couleur(const host::HostData& h, int row, int column) {
  const uint8_t first = h.planes.couleur[cell_line_offset(row, column, 0)];
  for (int line = 1; line < 8; ++line) {
    if (h.planes.couleur[cell_line_offset(row, column, line)] != first) return -1;
  }
  return first;
}

// The glyph of a code in the font the host starts with.
inline Glyph font_glyph(uint8_t code) {
  Glyph g{};
  for (int i = 0; i < 8; ++i) g[size_t(i)] = host::kInitialFont[code * 8 + i];
  return g;
}

inline Glyph inverted(Glyph g) {
  for (uint8_t& b : g) b = uint8_t(~b);
  return g;
}

inline std::string hex(const Glyph& g) {
  std::string s;
  for (uint8_t b : g) {
    char t[4];
    std::snprintf(t, sizeof t, "%02X ", b);
    s += t;
  }
  return s;
}

// Whether the cell's eight groups show the glyph's pixels in adapter colours
// fg on bg.
inline ::testing::AssertionResult cell_shows(const pc::Picture& p, Screen s, int row, int column,
                                             const Glyph& g, uint8_t fg, uint8_t bg) {
  for (int i = 0; i < 8; ++i) {
    ::testing::AssertionResult result =
        shows_group(p, s, cell_line_offset(row, column, 7 - i), g[size_t(i)], fg, bg);
    if (!result) return result << " (cell row " << row << ", column " << column << ")";
  }
  return ::testing::AssertionSuccess();
}

// The adapter colour that service 10's colour map gives an MO5 colour.
inline uint8_t mapped(Screen s, uint8_t mo5) {
  static constexpr uint8_t kCgaMap[4] = {0, 2, 1, 3};
  return s == Screen::kCga ? kCgaMap[mo5 % 4] : mo5;
}

// Eight bytes in the client's own memory, for services that take a far
// pointer: the command tail of its PSP, which it has no further use for.
inline sys::FarPtr client_bytes(const Glyph& bytes) {
  const sys::FarPtr where = sys::far_ptr(sys::psp_segment(), 0x80);
  sys::write_far(where, bytes.data(), uint16_t(bytes.size()));
  return where;
}

}  // namespace host_test
