// How characters are drawn: the double sizes, colour lock, inverse video on
// monochrome screens, and the escapes that recolour the whole text window.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/text_rig.h"

namespace host_test {
namespace {

class GlyphDrawing : public ScreenRig, public ::testing::WithParamInterface<AdapterSetup> {
 protected:
  // Runs `body` as the client after service 10, with the text cursor off so
  // that the picture shows the planes alone.
  void run_text(const std::function<void(pc::Machine&, const host::HostData&)>& body) {
    run_client(GetParam(), [&](pc::Machine& m) {
      enter_graphics();
      print({0x14});
      body(m, host_record(m));
    });
  }
  Screen screen() const { return GetParam().screen; }
};

// A glyph byte spread over two groups, every pixel doubled.
std::pair<uint8_t, uint8_t> doubled(uint8_t b) {
  uint16_t wide = 0;
  for (int bit = 7; bit >= 0; --bit) wide = uint16_t(wide << 2 | (((b >> bit) & 1) != 0 ? 3 : 0));
  return {uint8_t(wide >> 8), uint8_t(wide)};
}

struct Cell {
  int row, column;
  Glyph glyph;
};

// The cells a character of each size covers, from its glyph.
std::vector<Cell> cells_of(uint8_t size, int row, int column, const Glyph& g) {
  const bool tall = (size & 1) != 0;
  const bool wide = (size & 2) != 0;
  // The pixel lines from the bottom of the cursor's cell up.
  std::vector<std::pair<uint8_t, uint8_t>> lines;
  for (uint8_t b : g) {
    for (int copy = 0; copy < (tall ? 2 : 1); ++copy) {
      lines.push_back(wide ? doubled(b) : std::make_pair(b, uint8_t(0)));
    }
  }
  std::vector<Cell> cells;
  for (size_t first = 0, r = size_t(row); first < lines.size(); first += 8, --r) {
    Cell left{int(r), column, {}};
    Cell right{int(r), column + 1, {}};
    for (size_t i = 0; i < 8; ++i) {
      left.glyph[i] = lines[first + i].first;
      right.glyph[i] = lines[first + i].second;
    }
    cells.push_back(left);
    if (wide) cells.push_back(right);
    if (r == 0) break;
  }
  return cells;
}

TEST_P(GlyphDrawing, DoubleSizesCoverTheCellsAboveAndToTheRight) {
  struct Case {
    const char* name;
    uint8_t size;
    int row, column;
    std::string text;
    int row_after, column_after;
  };
  const Case cases[] = {
      {"double width: two characters fill four columns", 2, 5, 1, "AB", 5, 5},
      {"double height", 1, 5, 1, "AB", 5, 3},
      {"both", 3, 5, 1, "AB", 5, 5},
      {"double height on row 0: the bottom half only", 1, 0, 1, "A", 0, 2},
      {"double width from column 39 wraps", 2, 7, 39, "A", 8, 1},
      {"double height from column 40 goes two rows down", 1, 7, 40, "A", 9, 1},
      {"both from column 39", 3, 7, 39, "A", 9, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run_text([&](pc::Machine& m, const host::HostData& h) {
      move_to(c.row, c.column);
      print({0x1B, uint8_t(0x70 + c.size)});
      print_text(c.text);
      std::vector<Cell> cells;
      const int width = (c.size & 2) != 0 ? 2 : 1;
      for (size_t k = 0; k < c.text.size(); ++k) {
        const std::vector<Cell> more =
            cells_of(c.size, c.row, c.column + int(k) * width, font_glyph(uint8_t(c.text[k])));
        cells.insert(cells.end(), more.begin(), more.end());
      }
      const pc::Picture p = picture_of(m);
      int inked = 0;
      for (const Cell& cell : cells) {
        SCOPED_TRACE("cell " + std::to_string(cell.row) + "," + std::to_string(cell.column));
        EXPECT_EQ(cell_glyph(h, cell.row, cell.column), cell.glyph)
            << hex(cell_glyph(h, cell.row, cell.column));
        EXPECT_TRUE(cell_shows(p, screen(), cell.row, cell.column, cell.glyph, mapped(screen(), 3),
                               mapped(screen(), 0)));
        for (uint8_t b : cell.glyph) inked += __builtin_popcount(b);
      }
      // Nothing is drawn outside those cells.
      int all = 0;
      for (uint16_t i = 0; i < host::kPlaneSize; ++i) all += __builtin_popcount(h.planes.forme[i]);
      EXPECT_EQ(all, inked);
      EXPECT_EQ(h.screen.cursor_row, c.row_after);
      EXPECT_EQ(h.screen.cursor_column, c.column_after);
    });
  }
}

// A character that would reach beyond column 40 loses the part outside the
// screen instead of spilling into the next pixel line.
TEST_P(GlyphDrawing, DoubleWidthAtColumn40DrawsItsLeftHalfOnly) {
  run_text([&](pc::Machine&, const host::HostData& h) {
    move_to(5, 40);
    print({0x1B, 0x72, 0x7F});
    EXPECT_EQ(cell_glyph(h, 5, 40), font_glyph(0x7F));
    EXPECT_EQ(cell_glyph(h, 5, 1), kBlank);
    EXPECT_EQ(cell_glyph(h, 6, 1), kBlank);
    EXPECT_EQ(h.screen.cursor_row, 6);
    EXPECT_EQ(h.screen.cursor_column, 1);
  });
}

// A double-width character whose left half lies left of column 1 shows its
// right half in column 1, on every row; one below the bottom row shows
// nothing, and neither plane nor the record after them is written.
TEST_P(GlyphDrawing, DoubleWidthOffTheLeftOrBottomEdgeDrawsOnlyWhatIsOnTheScreen) {
  struct Case {
    const char* name;
    int row, column;
    bool right_half_shown;
  };
  const Case cases[] = {
      {"column 0 on row 5", 5, 0, true},
      {"column 0 on row 0, whose top line is the planes' first", 0, 0, true},
      {"column 0 on row 24", 24, 0, true},
      {"column 0 below the bottom row", 25, 0, false},
      {"column 39 below the bottom row", 25, 39, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run_text([&](pc::Machine&, const host::HostData& h) {
      struct After {
        host::Planes planes;
        uint8_t cga_record[host::kCgaRecordSize];
      };
      After before;
      std::memcpy(&before, &h.planes, sizeof before);
      move_to(c.row, c.column);
      print({0x1B, 0x72, 0x7F});
      Glyph right{};
      const Glyph a = font_glyph(0x7F);
      // The top line must be inked for row 0 to show its first plane line.
      ASSERT_NE(a[7], 0);
      for (size_t i = 0; i < a.size(); ++i) right[i] = doubled(a[i]).second;
      int inked = 0;
      for (uint16_t i = 0; i < host::kPlaneSize; ++i)
        inked += __builtin_popcount(h.planes.forme[i]);
      if (c.right_half_shown) {
        EXPECT_EQ(cell_glyph(h, c.row, 1), right) << hex(cell_glyph(h, c.row, 1));
        int expected = 0;
        for (uint8_t b : right) expected += __builtin_popcount(b);
        EXPECT_EQ(inked, expected);
      } else {
        EXPECT_EQ(std::memcmp(&before, &h.planes, sizeof before), 0);
      }
    });
  }
}

// Text printed with colour lock over a drawing takes the drawing's colours,
// whatever the current colours are.
TEST_P(GlyphDrawing, ColourLockKeepsTheColoursOfTheGroups) {
  run_text([&](pc::Machine& m, const host::HostData& h) {
    // A drawing in colours 5 on 2: the left half of each group lit.
    for (int line = 0; line < 8; ++line) {
      write_forme(cell_line_offset(3, 1, line), 0xF0);
      write_couleur(cell_line_offset(3, 1, line), 0x52);
    }
    const pc::Picture before = picture_of(m);
    std::vector<std::pair<uint32_t, uint32_t>> colours;  // lit, unlit, per line
    for (int line = 0; line < 8; ++line) {
      colours.push_back(
          {mo5_pixel(before, screen(), 0, 24 + line), mo5_pixel(before, screen(), 7, 24 + line)});
    }
    print({0x1B, 0x75, 0x1B, 0x44});  // lock, then foreground 4
    move_to(3, 1);
    print_text("A");
    move_to(3, 5);
    print_text("B");
    print({0x1B, 0x74});
    move_to(3, 6);
    print_text("C");

    EXPECT_EQ(cell_glyph(h, 3, 1), font_glyph('A'));
    EXPECT_EQ(cell_couleur(h, 3, 1), 0x52);
    const pc::Picture p = picture_of(m);
    const Glyph a = font_glyph('A');
    for (int line = 0; line < 8; ++line) {
      for (int x = 0; x < 8; ++x) {
        const bool lit = (a[size_t(7 - line)] & (0x80 >> x)) != 0;
        const uint32_t want = lit ? colours[size_t(line)].first : colours[size_t(line)].second;
        EXPECT_EQ(mo5_pixel(p, screen(), x, 24 + line), want) << "line " << line << " x " << x;
      }
    }
    // A cleared cell keeps the colours of the clear.
    EXPECT_EQ(cell_couleur(h, 3, 5), 0x30);
    EXPECT_TRUE(
        cell_shows(p, screen(), 3, 5, font_glyph('B'), mapped(screen(), 3), mapped(screen(), 0)));
    // Unlocked, the current colours come back.
    EXPECT_EQ(cell_couleur(h, 3, 6), 0x40);
  });
}

TEST_P(GlyphDrawing, RecolourEscapesChangeEverythingInTheWindow) {
  run_text([&](pc::Machine& m, const host::HostData& h) {
    move_to(1, 1);
    print_text("A");
    move_to(3, 1);
    print_text("B");
    move_to(4, 40);
    print_text("C");
    print({0x1F, 0x30, 0x23, 0x1F, 0x30, 0x14});  // rows 3..4
    std::vector<uint8_t> forme(h.planes.forme, h.planes.forme + host::kPlaneSize);

    struct Step {
      std::vector<uint8_t> bytes;
      uint8_t window_couleur;
      uint8_t attribute;
    };
    const Step steps[] = {
        {{0x1B, 0x20, 0x45}, 0x50, 0x50},  // foreground 5
        {{0x1B, 0x20, 0x56}, 0x56, 0x56},  // background 6
        {{0x1B, 0x20, 0x7B}, 0x65, 0x65},  // colours swapped
        {{0x1B, 0x20, 0x72}, 0x65, 0x65},  // nothing
        {{0x1B, 0x20, 0x75}, 0x65, 0x65},  // nothing
    };
    for (const Step& step : steps) {
      SCOPED_TRACE(int(step.bytes[2]));
      print(step.bytes);
      EXPECT_EQ(h.screen.attribute, step.attribute);
      EXPECT_EQ(h.screen.inverse_video, 0x00);
      EXPECT_EQ(h.screen.char_size, 0);
      EXPECT_EQ(h.screen.colour_lock, 0x00);
      for (uint16_t i = 0; i < host::kPlaneSize; ++i) {
        const bool inside = i >= 3 * 320 && i < 5 * 320;
        ASSERT_EQ(h.planes.couleur[i], inside ? step.window_couleur : 0x30) << i;
        ASSERT_EQ(h.planes.forme[i], forme[i]) << i;
      }
      const pc::Picture p = picture_of(m);
      const uint8_t fg = mapped(screen(), uint8_t(step.window_couleur >> 4));
      const uint8_t bg = mapped(screen(), uint8_t(step.window_couleur & 0x0F));
      EXPECT_TRUE(cell_shows(p, screen(), 3, 1, font_glyph('B'), fg, bg));
      EXPECT_TRUE(cell_shows(p, screen(), 4, 40, font_glyph('C'), fg, bg));
      EXPECT_TRUE(cell_shows(p, screen(), 4, 20, kBlank, fg, bg));
      EXPECT_TRUE(
          cell_shows(p, screen(), 1, 1, font_glyph('A'), mapped(screen(), 3), mapped(screen(), 0)));
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Adapters, GlyphDrawing, ::testing::Values(kCga, kEga, kHercules),
                         test_support::CaseName());

// Inverse video swaps the colours where there are colours to swap; on
// Hercules and with /NB the pixels are inverted instead, and recognition no
// longer knows the character.
struct InverseCase {
  AdapterSetup setup;
  bool inverted;
  uint8_t fg, bg;  // adapter colours of the picture
};

void PrintTo(const InverseCase& c, std::ostream* os) {
  *os << c.setup.name;
}

class InverseVideo : public ScreenRig, public ::testing::WithParamInterface<InverseCase> {};

TEST_P(InverseVideo, SwapsColoursOrInvertsPixels) {
  const InverseCase& c = GetParam();
  run_client(c.setup, [&](pc::Machine& m) {
    enter_graphics();
    print({0x14, 0x1B, 0x7B, 'A'});
    const host::HostData& h = host_record(m);
    const Glyph want = c.inverted ? inverted(font_glyph('A')) : font_glyph('A');
    EXPECT_EQ(cell_glyph(h, 0, 1), want);
    EXPECT_EQ(cell_couleur(h, 0, 1), 0x03);
    EXPECT_TRUE(cell_shows(picture_of(m), c.setup.screen, 0, 1, want, c.fg, c.bg));
    sys::Regs r;
    r.si = 1;
    r.cl() = 0;
    r.al() = 0;
    EXPECT_EQ(call_service(23, r).al(), c.inverted ? 0x00 : 'A');
  });
}

INSTANTIATE_TEST_SUITE_P(
    Adapters, InverseVideo,
    ::testing::Values(InverseCase{kEga, false, 0, 3}, InverseCase{kCga, false, 0, 3},
                      InverseCase{{"ega_nb", "ega", {"/NB"}, 13, Screen::kEga}, true, 7, 0},
                      InverseCase{{"cga_nb", "cga", {"/NB"}, 4, Screen::kCga}, true, 3, 0},
                      InverseCase{kHercules, true, 1, 0}),
    [](const ::testing::TestParamInfo<InverseCase>& param) {
      return std::string(param.param.setup.name);
    });

}  // namespace
}  // namespace host_test
