// The picture of a text mode: glyph dots in the attribute's colours, the
// ninth column of the line-drawing codes, the cursor and the monochrome
// attributes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "pc/video/font_data.h"
#include "pc/video/picture.h"
#include "pc/video/text_renderer.h"

namespace {

// The colours of attributes 0..15 on an IRGB display, written out here so
// that the test does not take them from the code under test.
constexpr std::array<uint32_t, 16> kColours = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};
// These are entries 1, 4, 14 and 15 of kColours, named for the checks. kLit and kDark serve the
// monochrome tests, which expect just two levels.
constexpr uint32_t kBlue = 0x0000AA;
constexpr uint32_t kRed = 0xAA0000;
constexpr uint32_t kYellow = 0xFFFF55;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kLit = 0xFFFFFF;
constexpr uint32_t kDark = 0x000000;

// A cell format with the size and font the test expects for it. The font is separate from the
// width because the nine-dot cells use glyphs eight dots wide.
struct CellGeometry {
  pc::TextCell cell;
  int width;
  int height;
  const uint8_t* font;
};

constexpr int kColumns = 3;
constexpr int kRows = 2;

// A 3x2 screen of spaces on light grey, no cursor.
class TextPicture : public ::testing::Test {
 protected:
  // Two bytes per cell, the code and then the attribute, make 12 bytes. The vector is never
  // resized afterwards: screen.cells points into it, and a reallocation would leave that pointer
  // dangling.
  TextPicture() : cells(kColumns * kRows * 2) {
    for (size_t i = 0; i < cells.size(); i += 2) {
      cells[i] = ' ';
      cells[i + 1] = 0x07;
    }
    screen.cells = cells.data();
    screen.columns = kColumns;
    screen.rows = kRows;
    screen.colours = kColours;
    screen.cursor.visible = false;
  }
  // Cells are numbered along the rows, so index 4 is row 1, column 1, and its bytes are 8 and 9.
  // The change is seen only after the next draw.
  void put(int index, uint8_t code, uint8_t attribute) {
    cells[size_t(2 * index)] = code;
    cells[size_t(2 * index + 1)] = attribute;
  }
  void draw(const CellGeometry& g) { pc::render_text(screen, g.cell, picture); }
  // Pixel (x, y) of cell `index`.
  uint32_t dot(const CellGeometry& g, int index, int x, int y) const {
    // For cell 4 in 9x14 cells, dot (2, 3) is picture pixel (9 + 2, 14 + 3) = (11, 17).
    return picture.at((index % kColumns) * g.width + x, (index / kColumns) * g.height + y);
  }
  // Bit 7 of a glyph row is its leftmost dot. x must stay within 0..7, as 8 would give a negative
  // shift, so callers handle the ninth column themselves.
  static bool font_dot(const CellGeometry& g, uint8_t code, int x, int y) {
    return (pc::font::glyph(g.font, g.height, code)[y] >> (7 - x)) & 1;
  }

  std::vector<uint8_t> cells;
  pc::TextScreen screen;
  pc::Picture picture;
};

// The tests pick entries by position: 0 is the 8x8 cell, 2 and 3 are the nine-dot ones. Reordering
// them would change what those tests cover.
const CellGeometry kCells[] = {
    {pc::TextCell::k8x8, 8, 8, pc::font::k8x8.data()},
    {pc::TextCell::k8x14, 8, 14, pc::font::k8x14.data()},
    {pc::TextCell::k9x16, 9, 16, pc::font::k8x16.data()},
    {pc::TextCell::k9x14, 9, 14, pc::font::k8x14.data()},
};

TEST_F(TextPicture, PictureIsTheCellsSize) {
  for (const CellGeometry& g : kCells) {
    draw(g);
    EXPECT_EQ(picture.width, kColumns * g.width);
    EXPECT_EQ(picture.height, kRows * g.height);
  }
}

TEST_F(TextPicture, GlyphDotsTakeTheForegroundAndTheRestTheBackground) {
  // 'A' in bright white on red; the cell after it, a space on blue.
  put(1, 'A', 0x4F);
  // Attribute 1Eh would give yellow dots, so a wholly blue cell also shows that nothing of 'A'
  // spills over into its neighbour.
  put(2, ' ', 0x1E);
  for (const CellGeometry& g : kCells) {
    SCOPED_TRACE(g.height);
    draw(g);
    int lit = 0;
    for (int y = 0; y < g.height; ++y) {
      for (int x = 0; x < 8; ++x) {
        const bool on = font_dot(g, 'A', x, y);
        lit += on;
        ASSERT_EQ(dot(g, 1, x, y), on ? kWhite : kRed) << x << "," << y;
        ASSERT_EQ(dot(g, 2, x, y), kBlue) << x << "," << y;
      }
    }
    // With an empty glyph the loop would only ever compare backgrounds, so some dots must have
    // been lit.
    EXPECT_GT(lit, 10);
  }
}

TEST_F(TextPicture, BlinkBitShowsSteadilyAndDoesNotBrightenTheBackground) {
  put(0, 0xDB, 0x9E);  // blinking yellow on blue
  // 9Eh is bit 7, background 1 and foreground 14. Were bit 7 taken as intensity, the background
  // would be colour 9, 5555FFh, instead of blue.
  put(1, ' ', 0x9E);
  const CellGeometry& g = kCells[0];
  draw(g);
  EXPECT_EQ(dot(g, 0, 3, 3), kYellow);
  EXPECT_EQ(dot(g, 1, 3, 3), kBlue);
}

TEST_F(TextPicture, NinthColumnRepeatsTheEighthOnlyForLineDrawingCodes) {
  struct Case {
    uint8_t code;
    bool repeats;
  };
  // C0h-DFh repeat (full block, box corners, horizontal lines); the shades
  // and the box codes below C0h, and letters, leave it dark.
  const Case cases[] = {{0xDB, true},  {0xC4, true},  {0xCD, true},  {0xC0, true},  {0xDF, true},
                        {0xB1, false}, {0xB2, false}, {0xB4, false}, {0xBF, false}, {'M', false}};
  for (const CellGeometry& g : {kCells[2], kCells[3]}) {
    // The dense shade has dots in its eighth column, so a dark ninth one
    // there says something.
    bool shade_eighth = false;
    for (int y = 0; y < g.height; ++y) shade_eighth |= font_dot(g, 0xB2, 7, y);
    EXPECT_TRUE(shade_eighth);
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << g.height << " code " << int(c.code));
      put(0, c.code, 0x1F);
      draw(g);
      for (int y = 0; y < g.height; ++y) {
        const bool eighth = font_dot(g, c.code, 7, y);
        EXPECT_EQ(dot(g, 0, 7, y), eighth ? kWhite : kBlue);
        // The condition groups as (repeats and eighth): a repeating code still has a dark ninth
        // dot on rows where its eighth is dark.
        EXPECT_EQ(dot(g, 0, 8, y), c.repeats && eighth ? kWhite : kBlue) << y;
      }
    }
  }
}

TEST_F(TextPicture, HorizontalLinesJoinAcrossNineDotCells) {
  put(0, 0xC4, 0x07);
  put(1, 0xC4, 0x07);
  const CellGeometry& g = kCells[2];
  draw(g);
  int line_row = -1;
  for (int y = 0; y < g.height; ++y) {
    // Only a row with all eight dots set can join its neighbours. If there is none, line_row stays
    // -1 and the assertion below stops the test before it reads outside the picture.
    if (pc::font::glyph(g.font, g.height, 0xC4)[y] == 0xFF) line_row = y;
  }
  ASSERT_GE(line_row, 0);
  // Covers x = 0..17, so the ninth columns at 8 and 17 are included. A dark dot at 8 would be a
  // gap between the two cells.
  for (int x = 0; x < 2 * g.width; ++x) EXPECT_EQ(picture.at(x, line_row), 0xAAAAAAu) << x;
}

TEST_F(TextPicture, CursorCoversItsLinesInTheCellsForegroundColour) {
  struct Case {
    CellGeometry g;
    uint8_t start, end;
    std::vector<int> lines;
  };
  const Case cases[] = {
      {kCells[0], 6, 7, {6, 7}},
      {kCells[1], 11, 12, {11, 12}},
      {kCells[2], 13, 14, {13, 14}},
      {kCells[3], 0, 13, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
      // The 6845 wraps a cursor whose start line is past its end line.
      {kCells[0], 6, 1, {0, 1, 6, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.g.height << ": " << int(c.start) << "-" << int(c.end));
    put(4, ' ', 0x1E);  // row 1, column 1: yellow on blue
    // The address counts cells, not bytes, so 4 is the same cell that put(4, ...) filled.
    screen.cursor = {true, 4, c.start, c.end};
    draw(c.g);
    for (int y = 0; y < c.g.height; ++y) {
      const bool on = std::find(c.lines.begin(), c.lines.end(), y) != c.lines.end();
      for (int x = 0; x < c.g.width; ++x) {
        ASSERT_EQ(dot(c.g, 4, x, y), on ? kYellow : kBlue) << x << "," << y;
      }
      ASSERT_EQ(dot(c.g, 3, 0, y), kDark);  // the cell before it has no cursor
    }
  }
}

TEST_F(TextPicture, HiddenCursorShowsNothing) {
  put(0, ' ', 0x1E);
  screen.cursor = {false, 0, 0, 7};
  const CellGeometry& g = kCells[0];
  draw(g);
  for (int y = 0; y < 8; ++y) EXPECT_EQ(dot(g, 0, 0, y), kBlue);
}

// Attributes are sorted into four looks rather than sixteen colours. 17h counts as normal although
// it has background bits, and 01h is underlined only while its background bits are zero.
TEST_F(TextPicture, MonochromeAttributes) {
  enum Look { kBlank, kNormal, kInverse, kUnderline };
  struct Case {
    uint8_t attribute;
    Look look;
  };
  const Case cases[] = {
      {0x00, kBlank},     {0x08, kBlank},     {0x80, kBlank},     {0x88, kBlank},
      {0x70, kInverse},   {0xF0, kInverse},   {0x78, kInverse},   {0xF8, kInverse},
      {0x01, kUnderline}, {0x09, kUnderline}, {0x81, kUnderline}, {0x07, kNormal},
      {0x0F, kNormal},    {0x87, kNormal},    {0x02, kNormal},    {0x17, kNormal},
  };
  const CellGeometry& g = kCells[3];
  screen.monochrome = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.attribute));
    put(0, 'H', c.attribute);
    // A space has no dots of its own, so this cell shows the background and the underline by
    // themselves.
    put(1, ' ', c.attribute);
    draw(g);
    for (int y = 0; y < g.height; ++y) {
      const bool underline_line = c.look == kUnderline && y == g.height - 2;
      for (int x = 0; x < g.width; ++x) {
        // The test of x comes first so that font_dot is never asked for column 8. 'H' is no
        // line-drawing code, so its ninth column is background.
        const bool glyph = x < 8 && font_dot(g, 'H', x, y);
        uint32_t letter = kDark;
        uint32_t space = kDark;
        switch (c.look) {
          case kBlank:
            break;
          case kNormal:
            letter = glyph ? kLit : kDark;
            break;
          case kInverse:
            letter = glyph ? kDark : kLit;
            space = kLit;
            break;
          case kUnderline:
            letter = glyph || underline_line ? kLit : kDark;
            space = underline_line ? kLit : kDark;
            break;
        }
        ASSERT_EQ(dot(g, 0, x, y), letter) << x << "," << y;
        ASSERT_EQ(dot(g, 1, x, y), space) << x << "," << y;
      }
    }
  }
}

// In an inverse cell the foreground is dark, so the cursor there is a dark bar on a lit cell.
TEST_F(TextPicture, MonochromeCursorTakesTheCellsForeground) {
  screen.monochrome = true;
  const CellGeometry& g = kCells[3];
  put(0, ' ', 0x07);
  put(1, ' ', 0x70);
  screen.cursor = {true, 0, 11, 12};
  draw(g);
  EXPECT_EQ(dot(g, 0, 4, 11), kLit);
  EXPECT_EQ(dot(g, 0, 4, 10), kDark);
  screen.cursor.address = 1;
  draw(g);
  EXPECT_EQ(dot(g, 1, 4, 12), kDark);
  EXPECT_EQ(dot(g, 1, 4, 10), kLit);
}

}  // namespace
