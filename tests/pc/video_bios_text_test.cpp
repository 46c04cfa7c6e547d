// INT 10h's character services: the teletype and its bell, writing and
// reading at the cursor, scrolling, and characters in the graphics modes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "pc/core/bios_data_area.h"
#include "pc/machine.h"
#include "pc/video/font_data.h"
#include "pc/video/video_adapter.h"

namespace {

using pc::AdapterKind;
using sys::Regs;
namespace bda = pc::bda;

// Drives INT 10h on an emulated machine and checks the result from outside the BIOS: text memory,
// the BIOS data area, the adapter's own state and the rendered picture. A fresh machine belongs to
// each test, so what one test leaves on screen cannot reach another. The text tests issue calls
// through small helpers and then read character and attribute bytes straight from memory. The
// graphics tests set a mode first and compare pixels with the 8x8 font instead. Both groups run
// once for each adapter, or adapter and mode, in their parameter lists.
class VideoText : public ::testing::TestWithParam<AdapterKind> {
 protected:
  // Registers not passed are zero, so a call that leaves out BX works on page 0. The returned copy
  // holds what the call left in the registers.
  Regs int10(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    Regs r;
    r.ax = ax;
    r.bx = bx;
    r.cx = cx;
    r.dx = dx;
    m.int86(0x10, r);
    return r;
  }
  // The cast to uint8_t keeps a character of 80h or above from sign-extending into AH and changing
  // the function number.
  void type(const std::string& text) {
    for (char c : text) int10(uint16_t(0x0E00 | uint8_t(c)));
  }
  void locate(uint8_t row, uint8_t column) { int10(0x0200, 0, 0, uint16_t(row << 8 | column)); }
  // Page 0's saved position, with the column in the low byte and the row in the high byte: 0x0207
  // is row 2, column 7.
  uint16_t cursor() { return m.memory().raw16(bda::at(bda::kCursorPositions)); }
  // Physical address of a page 0 cell, two bytes each with the character first. On a colour
  // adapter cell(1, 78) is 0xB8000 + 158 * 2 = 0xB813C.
  uint32_t cell(int row, int column) const {
    return (GetParam() == AdapterKind::kHercules ? 0xB0000 : 0xB8000) +
           uint32_t(row * 80 + column) * 2;
  }
  uint8_t char_at(int row, int column) { return m.memory().bytes()[cell(row, column)]; }
  uint8_t attr_at(int row, int column) { return m.memory().bytes()[cell(row, column) + 1]; }
  void fill_row(int row, char c, uint8_t attribute) {
    for (int col = 0; col < 80; ++col) {
      m.memory().bytes()[cell(row, col)] = uint8_t(c);
      m.memory().bytes()[cell(row, col) + 1] = attribute;
    }
  }

  pc::Machine m{{.adapter = GetParam()}};
};

TEST_P(VideoText, TeletypeWritesAndMovesTheCursorKeepingAttributes) {
  // Plants an attribute other than 07h under the second character, so that keeping it can be told
  // from writing a default.
  m.memory().bytes()[cell(0, 1) + 1] = 0x4E;
  type("AB");
  EXPECT_EQ(char_at(0, 0), 'A');
  EXPECT_EQ(char_at(0, 1), 'B');
  EXPECT_EQ(attr_at(0, 0), 0x07);
  EXPECT_EQ(attr_at(0, 1), 0x4E);
  EXPECT_EQ(cursor(), 0x0002);
  EXPECT_EQ(m.video().cursor().address, 2);
}

TEST_P(VideoText, TeletypeControlCharacters) {
  struct Case {
    const char* text;
    uint16_t cursor;  // row in the high byte
    const char* row0;
    const char* row1;
  };
  // Line feed keeps the column: "AB\nC" leaves column 2, drops to row 1 and puts C at (1, 2), so
  // the cursor ends at 0x0103.
  const Case cases[] =
      {
          {"AB\rC", 0x0001, "CB", ""},    {"AB\nC", 0x0103, "AB", "  C"},
          {"AB\r\nC", 0x0101, "AB", "C"}, {"AB\bC", 0x0002, "AC", ""},
          {"\b\bA", 0x0001, "A", ""},  // backspace stops at the left edge
          {"A\b\b\rB", 0x0001, "B", ""},
      };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Setting the mode again blanks the screen and homes the cursor, which the expected positions
    // of each case count on. The Hercules takes mode 7, the others mode 3.
    int10(GetParam() == AdapterKind::kHercules ? 0x0007 : 0x0003);
    type(c.text);
    EXPECT_EQ(cursor(), c.cursor);
    for (int col = 0; col < 4; ++col) {
      const std::string row0 = c.row0;
      const std::string row1 = c.row1;
      // Columns past the expected string must be blank, which catches stray characters as well as
      // missing ones.
      EXPECT_EQ(char_at(0, col), col < int(row0.size()) ? row0[size_t(col)] : ' ') << col;
      EXPECT_EQ(char_at(1, col), col < int(row1.size()) ? row1[size_t(col)] : ' ') << col;
    }
  }
}

TEST_P(VideoText, TeletypeWrapsAtTheEndOfTheLine) {
  locate(3, 79);
  type("XY");
  EXPECT_EQ(char_at(3, 79), 'X');
  EXPECT_EQ(char_at(4, 0), 'Y');
  EXPECT_EQ(cursor(), 0x0401);
}

TEST_P(VideoText, LineFeedOnTheBottomLineScrollsWithTheAttributeAtTheCursor) {
  fill_row(0, 'a', 0x07);
  fill_row(23, 'y', 0x07);
  fill_row(24, 'z', 0x07);
  // Only this cell differs from 07h, so a new bottom line in 1Fh can have taken its attribute from
  // nowhere but the cursor's cell.
  m.memory().bytes()[cell(24, 5) + 1] = 0x1F;
  locate(24, 5);
  type("\n");
  EXPECT_EQ(cursor(), 0x1805);
  EXPECT_EQ(char_at(22, 0), 'y');
  EXPECT_EQ(char_at(23, 0), 'z');
  // The marked cell itself moved up along with its row.
  EXPECT_EQ(attr_at(23, 5), 0x1F);
  for (int col = 0; col < 80; ++col) {
    EXPECT_EQ(char_at(24, col), ' ');
    EXPECT_EQ(attr_at(24, col), 0x1F);
  }
  // The top line left the screen.
  EXPECT_NE(char_at(0, 0), 'a');
}

TEST_P(VideoText, WritingPastTheLastCellScrollsToo) {
  fill_row(24, 'z', 0x2A);
  locate(24, 79);
  // The write fills the last cell and the cursor wraps to a row that does not exist. The scroll
  // carries the '!' up to row 23 and leaves the cursor at row 24, column 0.
  type("!");
  EXPECT_EQ(char_at(23, 79), '!');
  EXPECT_EQ(char_at(24, 0), ' ');
  EXPECT_EQ(attr_at(24, 0), 0x2A);
  EXPECT_EQ(cursor(), 0x1800);
}

// Records what the BIOS writes to the timer and the speaker ports, and when.
class PortRecorder : public pc::PortDevice {
 public:
  explicit PortRecorder(pc::Machine& m) : m_(m) {}
  struct Write {
    uint16_t port;
    uint8_t value;
    int64_t t_ns;
  };
  // Port 61h reads back the last value written, so code that reads, changes and rewrites it finds
  // its own bits again.
  uint8_t port_read(uint16_t port) override { return port == 0x61 ? port61_ : 0; }
  void port_write(uint16_t port, uint8_t value) override {
    // Stamped with the machine's clock, not the host's, so the measured length of the beep does
    // not depend on how fast the test runs.
    writes.push_back({port, value, m_.clock().now_ns()});
    if (port == 0x61) port61_ = value;
  }
  std::vector<Write> writes;

 private:
  pc::Machine& m_;
  uint8_t port61_ = 0x30;  // bits of port 61h the bell must leave alone
};

TEST_P(VideoText, BellSoundsTheSpeakerAtAbout896HzForAQuarterSecond) {
  PortRecorder recorder(m);
  m.io().attach(0x42, 0x43, &recorder);
  m.io().attach(0x61, 0x61, &recorder);
  const uint32_t ticks_before = m.memory().raw32(bda::at(bda::kTickCount));
  locate(2, 7);
  type("\a");
  // The recorder is a local and the machine outlives it, so it must be detached before the test
  // returns.
  m.io().detach(0x42, 0x43);
  m.io().detach(0x61, 0x61);

  // An assertion that ends the test, since the checks below index five writes.
  ASSERT_EQ(recorder.writes.size(), 5u);
  const auto& w = recorder.writes;
  EXPECT_EQ(w[0].port, 0x43);
  EXPECT_EQ(w[0].value, 0xB6);  // channel 2, low then high byte, square wave
  EXPECT_EQ(w[1].port, 0x42);
  EXPECT_EQ(w[2].port, 0x42);
  const int divisor = w[1].value | w[2].value << 8;
  // The tolerance admits divisors 1329 to 1334; 1331, for example, gives about 896.5 Hz.
  EXPECT_NEAR(1193182.0 / divisor, 896.0, 2.0);
  EXPECT_EQ(w[3].port, 0x61);
  // The initial 30h with bits 0 and 1 added turns the speaker on; the last write must bring back
  // exactly 30h.
  EXPECT_EQ(w[3].value, 0x33);
  EXPECT_EQ(w[4].port, 0x61);
  EXPECT_EQ(w[4].value, 0x30);
  const double seconds = double(w[4].t_ns - w[3].t_ns) / 1e9;
  EXPECT_GT(seconds, 0.2);
  EXPECT_LT(seconds, 0.3);
  // The clock kept ticking during the beep: about 4.5 ticks.
  const uint32_t ticks = m.memory().raw32(bda::at(bda::kTickCount)) - ticks_before;
  // A quarter second at about 18.2 ticks a second is 4.55, so 4 or 5 are counted depending on
  // where in a tick the beep began.
  EXPECT_GE(ticks, 4u);
  EXPECT_LE(ticks, 5u);
  // The bell is not a character: nothing written, the cursor stays.
  EXPECT_EQ(char_at(2, 7), ' ');
  EXPECT_EQ(cursor(), 0x0207);
}

TEST_P(VideoText, WriteCharacterAndAttributeCountTimesLeavesTheCursor) {
  locate(1, 78);
  int10(0x09DB, 0x002E, 3);  // wraps onto the next line
  EXPECT_EQ(char_at(1, 78), 0xDB);
  EXPECT_EQ(char_at(1, 79), 0xDB);
  EXPECT_EQ(char_at(2, 0), 0xDB);
  EXPECT_EQ(attr_at(2, 0), 0x2E);
  EXPECT_EQ(char_at(2, 1), ' ');
  EXPECT_EQ(cursor(), 0x014E);

  // BL holds FFh here so that a call which wrongly stored an attribute would show up against the
  // 2Eh already there.
  int10(0x0A41, 0x00FF, 2);  // character only
  EXPECT_EQ(char_at(1, 78), 'A');
  EXPECT_EQ(char_at(1, 79), 'A');
  EXPECT_EQ(attr_at(1, 79), 0x2E);
  EXPECT_EQ(char_at(2, 0), 0xDB);

  // Neither write moved the cursor, so this reads the cell at (1, 78).
  const Regs r = int10(0x0800);
  EXPECT_EQ(r.al(), 'A');
  EXPECT_EQ(r.ah(), 0x2E);
}

TEST_P(VideoText, CharacterCallsReachTheGivenPage) {
  int10(0x0200, 0x0100, 0, 0x0000);  // page 1's cursor at the top left
  int10(0x0951, 0x0170, 1);
  EXPECT_EQ(char_at(0, 0), ' ');
  // Page 1 begins 1000h bytes after page 0, a little more than the 4000 bytes that 80 by 25 cells
  // fill.
  const uint32_t page1 = cell(0, 0) + 0x1000;
  EXPECT_EQ(m.memory().bytes()[page1], 'Q');
  EXPECT_EQ(m.memory().bytes()[page1 + 1], 0x70);
  const Regs r = int10(0x0800, 0x0100);
  EXPECT_EQ(r.ax, 0x7051);
}

TEST_P(VideoText, ScrollWindowUpAndDown) {
  // Each row gets its own letter, A for row 0 to Y for row 24, so a letter tells which row it came
  // from.
  for (int row = 0; row < 25; ++row) fill_row(row, char('A' + row), 0x07);
  // Rows 2-5, columns 10-20, up by one, blank lines in blue.
  int10(0x0601, 0x1700, 0x020A, 0x0514);
  // Row 3's D is now in row 2. The corners are inclusive, so row 5 is the one blanked.
  EXPECT_EQ(char_at(2, 10), 'D');
  EXPECT_EQ(char_at(4, 20), 'F');
  EXPECT_EQ(char_at(5, 15), ' ');
  EXPECT_EQ(attr_at(5, 15), 0x17);
  // Outside the window nothing moved.
  EXPECT_EQ(char_at(2, 9), 'C');
  EXPECT_EQ(char_at(2, 21), 'C');
  EXPECT_EQ(char_at(1, 10), 'B');
  EXPECT_EQ(char_at(6, 10), 'G');

  // Down by two over the whole screen, the corner clipped to it.
  int10(0x0702, 0x4F00, 0x0000, 0xFFFF);
  EXPECT_EQ(char_at(0, 0), ' ');
  EXPECT_EQ(attr_at(1, 79), 0x4F);
  EXPECT_EQ(char_at(2, 0), 'A');
  // W started in row 22; X and Y were pushed off the bottom.
  EXPECT_EQ(char_at(24, 0), 'W');

  // AL 0 clears the window.
  int10(0x0600, 0x7000, 0x0A00, 0x0B4F);
  for (int col = 0; col < 80; ++col) {
    EXPECT_EQ(char_at(10, col), ' ');
    EXPECT_EQ(attr_at(11, col), 0x70);
  }
  // Row 12, just below the cleared window, still has the K that the previous scroll brought down
  // from row 10.
  EXPECT_EQ(char_at(12, 0), 'K');
}

TEST_P(VideoText, TextShowsInThePicture) {
  // A full block in yellow on blue at the top left, the cursor under the
  // next cell.
  int10(0x09DB, 0x001E, 1);
  locate(0, 1);
  pc::Picture picture;
  m.video().render(picture);
  // Derived from the picture because the adapters need not draw cells of the same size.
  const int cell_width = picture.width / 80;
  const int cell_height = picture.height / 25;
  const bool mono = GetParam() == AdapterKind::kHercules;
  EXPECT_EQ(picture.at(0, 0), mono ? 0xFFFFFFu : 0xFFFF55u);
  EXPECT_EQ(picture.at(cell_width - 1, cell_height - 1), mono ? 0xFFFFFFu : 0xFFFF55u);
  // The cursor's line, light grey (or lit) from the cell's attribute 07h.
  const pc::TextCursor c = m.video().cursor();
  ASSERT_TRUE(c.visible);
  // The cursor is in row 0, so its scan lines within the cell are also picture lines.
  EXPECT_EQ(picture.at(cell_width + 2, c.end_line), mono ? 0xFFFFFFu : 0xAAAAAAu);
  EXPECT_EQ(picture.at(cell_width + 2, c.start_line - 1), 0u);
}

const AdapterKind kTextAdapters[] = {AdapterKind::kCga, AdapterKind::kEga, AdapterKind::kVga,
                                     AdapterKind::kHercules};

std::string adapter_test_name(const ::testing::TestParamInfo<AdapterKind>& param_info) {
  return pc::adapter_name(param_info.param);
}

INSTANTIATE_TEST_SUITE_P(Adapters, VideoText, ::testing::ValuesIn(kTextAdapters),
                         adapter_test_name);

// Graphics modes: 4 on the colour adapters, 0Dh on the EGA and VGA.
struct GraphicsCase {
  AdapterKind adapter;
  uint8_t mode;
  uint8_t colour;
};

class VideoGraphicsText : public ::testing::TestWithParam<GraphicsCase> {
 protected:
  // The machine is a member with an initializer, so it exists before this body runs. AH is 0,
  // which makes the call a mode set.
  VideoGraphicsText() { int10(GetParam().mode); }
  Regs int10(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    Regs r;
    r.ax = ax;
    r.bx = bx;
    r.cx = cx;
    r.dx = dx;
    m.int86(0x10, r);
    return r;
  }
  // Whether the 8x8 cell at (row, column) shows `code` in `colour`.
  bool shows(int row, int column, uint8_t code, uint8_t colour) {
    const uint8_t* glyph = pc::font::glyph(pc::font::k8x8.data(), 8, code);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        // Bit 7 of a glyph row is its leftmost dot. Clear dots must be colour 0, so a blank cell
        // is tested with a space and colour 0.
        const uint8_t want = (glyph[y] >> (7 - x)) & 1 ? colour : 0;
        if (m.video().read_pixel(uint16_t(column * 8 + x), uint16_t(row * 8 + y)) != want) {
          return false;
        }
      }
    }
    return true;
  }
  uint16_t cursor() { return m.memory().raw16(bda::at(bda::kCursorPositions)); }

  pc::Machine m{{.adapter = GetParam().adapter}};
};

TEST_P(VideoGraphicsText, TeletypeDrawsInTheColourAndMovesTheCursor) {
  const uint8_t colour = GetParam().colour;
  // The colour travels in BL. The text ends with A at (1, 0), which puts the cursor at 0x0101.
  for (char c : std::string("Hi\r\nA")) int10(uint16_t(0x0E00 | uint8_t(c)), colour);
  EXPECT_TRUE(shows(0, 0, 'H', colour));
  EXPECT_TRUE(shows(0, 1, 'i', colour));
  EXPECT_TRUE(shows(1, 0, 'A', colour));
  EXPECT_EQ(cursor(), 0x0101);
  // Function 08h reads the character back from the dots.
  int10(0x0200, 0, 0, 0x0001);
  EXPECT_EQ(int10(0x0800).al(), 'i');
}

TEST_P(VideoGraphicsText, WriteCharacterCountTimesAndXor) {
  const uint8_t colour = GetParam().colour;
  int10(0x0200, 0, 0, 0x0203);
  int10(0x0958, colour, 2);
  EXPECT_TRUE(shows(2, 3, 'X', colour));
  EXPECT_TRUE(shows(2, 4, 'X', colour));
  EXPECT_EQ(cursor(), 0x0203);
  // The same character again with XOR takes it away.
  int10(0x0958, uint16_t(0x80 | colour), 1);
  // Each dot XORed with its own colour gives 0. The count of 1 leaves the second X standing.
  EXPECT_TRUE(shows(2, 3, ' ', 0));
  EXPECT_TRUE(shows(2, 4, 'X', colour));
}

TEST_P(VideoGraphicsText, TeletypeScrollsAtTheBottom) {
  const uint8_t colour = GetParam().colour;
  int10(0x0200, 0, 0, 0x1800);
  int10(0x0E00 | 'W', colour);
  // Row 24 is the last, so the line feed scrolls instead of moving down, and the column stays at
  // 1.
  int10(0x0E0A, colour);
  EXPECT_EQ(cursor(), 0x1801);
  EXPECT_TRUE(shows(23, 0, 'W', colour));
  EXPECT_TRUE(shows(24, 0, ' ', 0));
}

// The mode is part of the name because the EGA appears twice, and test names within a suite must
// be unique.
std::string graphics_test_name(const ::testing::TestParamInfo<GraphicsCase>& param_info) {
  char mode[8];
  std::snprintf(mode, sizeof mode, "%02X", param_info.param.mode);
  return std::string(pc::adapter_name(param_info.param.adapter)) + "Mode" + mode;
}

INSTANTIATE_TEST_SUITE_P(Modes, VideoGraphicsText,
                         ::testing::Values(GraphicsCase{AdapterKind::kCga, 0x04, 3},
                                           GraphicsCase{AdapterKind::kEga, 0x04, 2},
                                           GraphicsCase{AdapterKind::kVga, 0x0D, 0x0E},
                                           GraphicsCase{AdapterKind::kEga, 0x0D, 0x09}),
                         graphics_test_name);

}  // namespace
