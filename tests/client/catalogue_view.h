// What the catalogue's screen must show, and how a test reads it back from
// the host's planes and the adapter's picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/screen/screen_state.h"
#include "tests/support/screen_rig.h"

namespace client_test {

// The entries as the catalogue is to show them: icon colours, the module's
// file, the title (MO5 encoded) and the variant handed over.
struct ExpectedEntry {
  uint8_t icon_fg;
  uint8_t icon_bg;
  const char* module_file;
  const char* title;
  int variant;
};

inline const ExpectedEntry kExpectedEntries[14] = {
    {7, 4, "TORV1-3.ZUK", "Torv. plontane", 1},
    {6, 4, "TORV1-3.ZUK", "torv. sibourt", 2},
    {7, 4, "TORV1-3.ZUK", "torv. fuvr\026Be", 3},
    {7, 4, "OPRESTE.ZUK", "Opreste", 0},
    {2, 4, "BELOT.ZUK", "B\026Belots", 0},
    {3, 4, "MUVES.ZUK", "muves", 0},
    {5, 4, "KASTOL.ZUK", "Drulo. cravis", 0},
    {6, 4, "CRA&GOST.ZUK", "r\026Belomistande ", 3},
    {3, 4, "MABIENE.ZUK", "Mabi\026Aene", 0},
    {7, 4, "GOLEPADE.ZUK", "Gol\026Bepades", 0},
    {2, 4, "CRA&GOST.ZUK", "v\026Belu - l\026Bebrane", 1},
    {2, 4, "CRA&GOST.ZUK", "v\026Belu - gostrel", 2},
    {3, 4, "VELUCRAV.ZUK", "v\026Belu - cravis", 1},
    {5, 4, "VELUCRAV.ZUK", "V\026Belu - faluvet", 2},
};

// Columns and rows from 0.
inline int title_column(int i) {
  return 20 * (i % 2) + 3;
}
inline int title_row(int i) {
  return 3 * (i / 2) + 3;
}
inline int icon_column(int i) {
  return 20 * (i % 2);
}
inline int icon_row(int i) {
  return 3 * (i / 2) + 2;
}

// How many screen cells an MO5 encoded text takes.
inline int cells_of(const std::string& mo5) {
  int n = 0;
  for (size_t i = 0; i < mo5.size(); ++i, ++n) {
    if (mo5[i] == '\x16') i += 2;
  }
  return n;
}

// The plane offset of pixel line `line` (0 top) of a cell.
inline uint16_t cell_offset(int row, int column, int line) {
  return uint16_t((row * 8 + line) * 40 + column);
}

// The couleur byte of text in fg on bg, and of a title plain and highlighted.
inline uint8_t couleur_of(uint8_t fg, uint8_t bg) {
  return uint8_t(fg << 4 | bg);
}
inline constexpr uint8_t kPlainTitle = 0x60;
inline constexpr uint8_t kHighlightedTitle = 0x06;

// The entries whose title shows highlighted.
inline std::vector<int> highlighted_entries(const host::Planes& planes) {
  std::vector<int> found;
  for (int i = 0; i < 14; ++i) {
    if (planes.couleur[cell_offset(title_row(i), title_column(i), 7)] == kHighlightedTitle) {
      found.push_back(i);
    }
  }
  return found;
}

// The adapter colour that shows MO5 colour c in the catalogue's colours:
// CGA palette 1 as the host's colour map takes it, the MO5 colours on EGA.
inline uint8_t adapter_colour(host_test::Screen s, uint8_t c) {
  static constexpr uint8_t kCgaMap[4] = {0, 2, 1, 3};
  return s == host_test::Screen::kCga ? kCgaMap[c % 4] : c;
}

}  // namespace client_test
