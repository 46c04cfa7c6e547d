// Character output as a client sees it through service 35: the glyphs in the
// planes and the picture, the control codes, the accent and position
// sequences, the escapes and the scrolling at the window's bottom.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "pc/core/bios_data_area.h"
#include "tests/support/case_name.h"
#include "tests/support/sound_log.h"
#include "tests/support/temp_dir.h"
#include "tests/support/text_rig.h"

namespace host_test {
namespace {

// Base for the character output tests. The client's bytes go in through the rig's print helpers,
// and the results are read back from the host's record, the planes and the picture. Tables of
// cases call run_text once per row and count on each run beginning with attribute 0x30, window
// rows 0 to 24 and the cursor at row 0, column 1, so nothing one case sets may reach the next.
class TextTest : public ScreenRig {
 protected:
  // Runs `body` as the client, after service 10, on the adapter of `setup`.
  void run_text(const AdapterSetup& setup,
                const std::function<void(pc::Machine&, const host::HostData&)>& body) {
    run_client(setup, [&](pc::Machine& m) {
      enter_graphics();
      // The record is passed by const reference, not as a snapshot: a check made after another
      // print sees the new state, and a body cannot set up a case by writing into the record, only
      // by output.
      body(m, host_record(m));
    });
  }
};

class TextOnEachAdapter : public TextTest, public ::testing::WithParamInterface<AdapterSetup> {};

// The BIOS's cursor of page 0, as row and column 1..40.
std::pair<int, int> bios_cursor(pc::Machine& m) {
  // The BIOS keeps the cursor as two bytes, column first and then row, with columns counted from
  // 0. Only the column gets 1 added, since the host's rows start at 0 as well: bytes 0x0A, 0x05
  // become row 5, column 11.
  const uint8_t* bda = m.memory().bytes() + 0x400;
  return {bda[pc::bda::kCursorPositions + 1], bda[pc::bda::kCursorPositions] + 1};
}

// Gives the pair in the same order and counting as bios_cursor, so that one expected value serves
// for both.
std::pair<int, int> cursor_of(const host::HostData& h) {
  return {h.screen.cursor_row, h.screen.cursor_column};
}

// One printed character with its expected shape. The bytes may be a whole accent sequence, but
// they must fill exactly one cell, because the test moves on one column per entry.
struct TellingGlyph {
  const char* name;
  std::vector<uint8_t> bytes;
  Glyph glyph;
};

// The shapes are asymmetric from top to bottom where it matters: a glyph drawn upside down would
// still pass for the closed box, but not for the box open at the top, whose 0xFF is the bottom
// line.
const TellingGlyph kTellingGlyphs[] = {
    {"A", {'A'}, {0x00, 0x42, 0x42, 0x7E, 0x42, 0x24, 0x18, 0x00}},
    {"e acute", {0x16, 'B', 'e'}, {0x00, 0x3C, 0x40, 0x7E, 0x42, 0x3C, 0x18, 0x0C}},
    {"c cedilla", {0x16, 'K', 'c'}, {0x18, 0x3C, 0x42, 0x40, 0x42, 0x3C, 0x00, 0x00}},
    {"g", {'g'}, {0x3C, 0x02, 0x3A, 0x46, 0x46, 0x3C, 0x00, 0x00}},
    {"all pixels", {0x7F}, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    {"closed box", {0x80}, {0xFF, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0xFF}},
    {"box open at the top", {0x81}, {0xFF, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81}},
};

TEST_P(TextOnEachAdapter, TellingGlyphsReachThePlanesAndThePicture) {
  const AdapterSetup& setup = GetParam();
  run_text(setup, [&](pc::Machine& m, const host::HostData& h) {
    move_to(2, 1);
    // Everything is printed before the picture is taken, so one picture serves for every glyph,
    // and the cursor has moved on to column 8, clear of the cells checked.
    for (const TellingGlyph& t : kTellingGlyphs) print(t.bytes);
    const pc::Picture p = picture_of(m);
    int column = 1;
    for (const TellingGlyph& t : kTellingGlyphs) {
      SCOPED_TRACE(t.name);
      EXPECT_EQ(cell_glyph(h, 2, column), t.glyph) << hex(cell_glyph(h, 2, column));
      // The high four bits are the foreground and the low four the background, so 0x30 is colour 3
      // on colour 0.
      EXPECT_EQ(cell_couleur(h, 2, column), 0x30);
      // The planes hold the same bytes on each adapter, while the picture has the colours that
      // adapter can show; hence the expected colours go through mapped.
      EXPECT_TRUE(cell_shows(p, setup.screen, 2, column, t.glyph, mapped(setup.screen, 3),
                             mapped(setup.screen, 0)));
      ++column;
    }
    // Seven entries from column 1 leave the cursor at column 8, which also shows that the
    // three-byte sequences advanced it by one cell only.
    EXPECT_EQ(cursor_of(h), std::make_pair(2, column));
  });
}

INSTANTIATE_TEST_SUITE_P(Adapters, TextOnEachAdapter,
                         ::testing::Values(kCga, kEga, kHercules, kVgaAsCga),
                         test_support::CaseName());

struct SequenceCase {
  const char* name;
  std::vector<uint8_t> bytes;
  // An empty list means that nothing was drawn and the cursor did not move.
  std::vector<uint8_t> shown;  // glyph codes from column 1 of row 0 on
};

// Follows sequences that fail as well as those that print. In 0x16, 'B', 'a', 'e' the pair 'B',
// 'a' has no glyph and is dropped whole, so 'e' is an ordinary letter at column 1. In 0x16, 'x',
// 'e' the sequence ends one byte earlier, at the 'x', with the same result.
TEST_F(TextTest, AccentSequencesPrintOnlyTheLettersTheFontHas) {
  const SequenceCase cases[] = {
      {"e acute", {0x16, 'B', 'e'}, {0x17}},
      {"no a acute", {0x16, 'B', 'a'}, {}},
      {"not an accent letter: it is lost", {0x16, 'x'}, {}},
      {"the byte after a lost one prints", {0x16, 'x', 'e'}, {'e'}},
      {"no accented capitals", {0x16, 'C', 'E'}, {}},
      {"a dropped pair ends the sequence", {0x16, 'B', 'a', 'e'}, {'e'}},
      {"a control code is not an accent", {0x16, 0x0D, 'a'}, {'a'}},
      {"two in a row", {0x16, 'H', 'u', 0x16, 'A', 'a'}, {0x1F, 0x13}},
  };
  for (const SequenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    run_text(kEga, [&](pc::Machine&, const host::HostData& h) {
      print(c.bytes);
      int column = 1;
      for (uint8_t code : c.shown) {
        EXPECT_EQ(cell_glyph(h, 0, column), font_glyph(code)) << "column " << column;
        ++column;
      }
      // The cell after the last expected glyph must be empty, or a dropped letter was drawn after
      // all. The cursor stands on this cell, but its line is not part of the planes, so the cell
      // still reads as blank.
      EXPECT_EQ(cell_glyph(h, 0, column), kBlank);
      EXPECT_EQ(cursor_of(h), std::make_pair(0, column));
      // A sequence left open would draw nothing wrong here, yet would swallow the client's next
      // byte; the state shows it.
      EXPECT_EQ(h.output.state, host::kNormalOutput);
    });
  }
}

TEST_F(TextTest, EveryAccentedLetterComesFromItsSequence) {
  struct Accented {
    char accent;
    char base;
    uint8_t code;
  };
  // The codes run from 0x11 to 0x1F without a gap. As output bytes several of these are control
  // codes, such as 0x14 for cursor off and 0x1F for a position, so the letters are reached by
  // sequence and the code serves here to look up the expected glyph.
  const Accented letters[] = {
      {'H', 'o', 0x11}, {'H', 'a', 0x12}, {'A', 'a', 0x13}, {'C', 'a', 0x14}, {'K', 'c', 0x15},
      {'A', 'e', 0x16}, {'B', 'e', 0x17}, {'C', 'e', 0x18}, {'H', 'e', 0x19}, {'C', 'i', 0x1A},
      {'H', 'i', 0x1B}, {'C', 'o', 0x1C}, {'A', 'u', 0x1D}, {'C', 'u', 0x1E}, {'H', 'u', 0x1F},
  };
  run_text(kEga, [&](pc::Machine&, const host::HostData& h) {
    // Fifteen letters stay on row 0, well short of the wrap at column 40.
    for (const Accented& a : letters) print({0x16, uint8_t(a.accent), uint8_t(a.base)});
    int column = 1;
    for (const Accented& a : letters) {
      EXPECT_EQ(cell_glyph(h, 0, column), font_glyph(a.code)) << a.accent << a.base;
      // Rules out an accented letter that is merely its base letter again, which the comparison
      // with the font alone would let through.
      EXPECT_NE(font_glyph(a.code), font_glyph(uint8_t(a.base))) << a.accent << a.base;
      ++column;
    }
  });
}

// The second byte decides what the sequence does. From 0x40 up, the low six bits of the two bytes
// are row and column: 0x45, 0x4B give 5 and 11. With 0x1n or 0x2n it sets the window's bottom or
// top, the first byte giving the tens and the second the units: 0x32, 0x12 make the bottom row 22.
TEST_F(TextTest, PositionSequencesMoveTheCursorOrSetAWindowBound) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    int row, column;  // the cursor after the sequence
    int top, bottom;  // the window
  };
  const Case cases[] = {
      {"row 5, column 11", {0x1F, 0x45, 0x4B}, 5, 11, 0, 24},
      {"row 0, column 1", {0x1F, 0x40, 0x41}, 0, 1, 0, 24},
      {"row and column from their low six bits", {0x1F, 0x83, 0xC7}, 3, 7, 0, 24},
      {"window bottom 22", {0x1F, 0x32, 0x12}, 0, 1, 0, 22},
      {"window top 5", {0x1F, 0x30, 0x25}, 0, 1, 5, 24},
      {"a first byte 0 waits for the first byte", {0x1F, 0x00, 0x45, 0x4B}, 5, 11, 0, 24},
      {"second byte 0x3n does nothing", {0x1F, 0x45, 0x35}, 0, 1, 0, 24},
      {"both bounds, then the cursor",
       {0x1F, 0x30, 0x23, 0x1F, 0x31, 0x12, 0x1F, 0x44, 0x48},
       4,
       8,
       3,
       12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run_text(kEga, [&](pc::Machine& m, const host::HostData& h) {
      print(c.bytes);
      // Setting a bound leaves the cursor where it was, even outside the window: with the top at 5
      // it is still at row 0, and the character printed below is drawn there.
      EXPECT_EQ(cursor_of(h), std::make_pair(c.row, c.column));
      EXPECT_EQ(bios_cursor(m), std::make_pair(c.row, c.column));
      EXPECT_EQ(h.screen.text_window_top, c.top);
      EXPECT_EQ(h.screen.text_window_bottom, c.bottom);
      // The window is also kept as plane offsets, 320 bytes to a text row (8 lines of 40 bytes).
      // The end is exclusive: a bottom of 22 gives 23 * 320 = 7360, and the full screen gives
      // 8000.
      EXPECT_EQ(h.screen.text_window_start, c.top * 320);
      EXPECT_EQ(h.screen.text_window_end, (c.bottom + 1) * 320);
      // The sequence is over: the next byte is a character, drawn there.
      print_text("A");
      EXPECT_EQ(cell_glyph(h, c.row, c.column), font_glyph('A'));
    });
  }
}

// The defaults are the state after service 10, so a case names the fields only as far as the last
// one it changes.
struct EscapeCase {
  const char* name;
  std::vector<uint8_t> bytes;
  uint8_t attribute;
  uint8_t inverse_video;
  uint8_t char_size = 0;
  uint8_t colour_lock = 0x00;
  uint8_t page_mode = 0x00;
  uint8_t smooth_scroll = 0x00;
};

// Colours are checked as a pair because inverse video really swaps them: 0x30 becomes 0x03. A
// colour escape then clears the inverse flag without swapping back, so foreground 1 after inverse
// gives 0x13, not 0x10. An ESC inside an open escape is itself a byte below 0x40 and is passed
// over, which is why 0x1B, 0x00, 0x1B, 0x3F, 0x45 ends as foreground 5.
TEST_F(TextTest, EscapesSetColoursSizeLockAndScrolling) {
  const EscapeCase cases[] = {
      {"foreground 1", {0x1B, 0x41}, 0x10, 0x00},
      {"background 2", {0x1B, 0x52}, 0x32, 0x00},
      {"inverse", {0x1B, 0x7B}, 0x03, 0xFF},
      {"7F acts as 7B", {0x1B, 0x7F}, 0x03, 0xFF},
      {"C0 acts as 7B", {0x1B, 0xC0}, 0x03, 0xFF},
      {"FF acts as 7B", {0x1B, 0xFF}, 0x03, 0xFF},
      {"inverse twice", {0x1B, 0x7B, 0x1B, 0x7B}, 0x30, 0x00},
      {"a foreground ends inverse video", {0x1B, 0x7B, 0x1B, 0x41}, 0x13, 0x00},
      {"a background ends inverse video", {0x1B, 0x7B, 0x1B, 0x55}, 0x05, 0x00},
      // The 0x31 is passed over and the escape stays open: 0x42 is foreground 2.
      {"a byte below 0x40 keeps the escape open", {0x1B, 0x31, 0x42}, 0x20, 0x00},
      {"several bytes below 0x40", {0x1B, 0x00, 0x1B, 0x3F, 0x45}, 0x50, 0x00},
      {"double height", {0x1B, 0x71}, 0x30, 0x00, 1},
      {"double width", {0x1B, 0x72}, 0x30, 0x00, 2},
      {"both sizes", {0x1B, 0x73}, 0x30, 0x00, 3},
      {"normal size again", {0x1B, 0x73, 0x1B, 0x70}, 0x30, 0x00, 0},
      {"colour lock", {0x1B, 0x75}, 0x30, 0x00, 0, 0xFF},
      {"colour lock off", {0x1B, 0x75, 0x1B, 0x74}, 0x30, 0x00, 0, 0x00},
      {"smooth scroll", {0x1B, 0x79}, 0x30, 0x00, 0, 0x00, 0x00, 0xFF},
      {"page mode", {0x1B, 0x7A}, 0x30, 0x00, 0, 0x00, 0xFF, 0x00},
      {"page mode keeps smooth", {0x1B, 0x79, 0x1B, 0x7A}, 0x30, 0x00, 0, 0x00, 0xFF, 0xFF},
      {"scroll by rows", {0x1B, 0x79, 0x1B, 0x7A, 0x1B, 0x78}, 0x30, 0x00},
      {"smooth ends page mode", {0x1B, 0x7A, 0x1B, 0x79}, 0x30, 0x00, 0, 0x00, 0x00, 0xFF},
      {"76 does nothing", {0x1B, 0x76}, 0x30, 0x00},
      {"77 does nothing", {0x1B, 0x77}, 0x30, 0x00},
      {"in the window form sizes do nothing", {0x1B, 0x20, 0x72}, 0x30, 0x00},
      {"in the window form lock does nothing", {0x1B, 0x20, 0x75}, 0x30, 0x00},
  };
  for (const EscapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    run_text(kEga, [&](pc::Machine&, const host::HostData& h) {
      print(c.bytes);
      const host::ScreenState& s = h.screen;
      EXPECT_EQ(s.attribute, c.attribute);
      EXPECT_EQ(s.fg_colour, c.attribute >> 4);
      EXPECT_EQ(s.bg_colour, c.attribute & 0x0F);
      // On the EGA the mapped colours equal the client's own, so the attribute gives both expected
      // values; this would not carry over to an adapter that maps colours differently.
      EXPECT_EQ(s.mapped_fg, c.attribute >> 4);
      EXPECT_EQ(s.mapped_bg, c.attribute & 0x0F);
      EXPECT_EQ(s.pen, s.mapped_fg);
      EXPECT_EQ(s.inverse_video, c.inverse_video);
      EXPECT_EQ(s.char_size, c.char_size);
      EXPECT_EQ(s.colour_lock, c.colour_lock);
      EXPECT_EQ(s.page_mode, c.page_mode);
      EXPECT_EQ(s.smooth_scroll, c.smooth_scroll);
      // The escape is over: the next byte is drawn, in the new colours
      // unless they are locked.
      move_to(10, 1);
      print_text("A");
      // Only tested for not being blank, since the size escapes change the shape that lands in the
      // cell.
      EXPECT_NE(cell_glyph(h, 10, 1), kBlank);
      EXPECT_EQ(h.planes.couleur[cell_line_offset(10, 1, 7)],
                c.colour_lock != 0x00 ? 0x30 : c.attribute);
    });
  }
}

TEST_F(TextTest, ForegroundEscapeColoursCharactersOnThePicture) {
  run_text(kEga, [&](pc::Machine& m, const host::HostData& h) {
    // Cursor off, foreground 1, background 6, then the letter: the attribute is 0x16, and the
    // picture must show colour 1 on colour 6.
    print({0x14, 0x1B, 0x41, 0x1B, 0x56, 'A'});
    EXPECT_EQ(cell_couleur(h, 0, 1), 0x16);
    EXPECT_TRUE(cell_shows(picture_of(m), Screen::kEga, 0, 1, font_glyph('A'), 1, 6));
  });
}

TEST_F(TextTest, BorderEscapes) {
  struct Case {
    const char* name;
    // Points at the rig's setups, which outlive the table; the CGA case needs a different machine
    // from the others.
    const AdapterSetup* setup;
    std::vector<uint8_t> bytes;
    bool changes;
  };
  const Case cases[] = {
      {"plain, EGA", &kEga, {0x1B, 0x65}, true},
      {"plain, VGA", &kVga, {0x1B, 0x65}, true},
      {"window form, EGA", &kEga, {0x1B, 0x20, 0x65}, true},
      // A CGA on a VGA: the border register exists, but the host calls it
      // only for the plain escape.
      {"window form, CGA", &kVgaAsCga, {0x1B, 0x20, 0x65}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run_text(*c.setup, [&](pc::Machine& m, const host::HostData& h) {
      // Read after service 10 and just before the escape, so a border that service 10 itself sets
      // does not count as a change.
      const uint8_t before = m.video().border();
      print(c.bytes);
      // The low bits of 0x65 choose colour 5, and the register receives that colour's palette
      // value, not the number 5.
      EXPECT_EQ(m.video().border(), c.changes ? kMo5EgaPalette[5] : before);
      // The escape must be finished even where it leaves the border alone.
      EXPECT_EQ(h.output.state, host::kNormalOutput);
    });
  }
}

// Each motion is tried inside the window and at its edge. At the edge the two modes part: in page
// mode the cursor goes round to the opposite row, otherwise it stays on the edge row. A line feed
// on row 10 of the window 2 to 10 thus ends on row 2 or on row 10, keeping its column.
TEST_F(TextTest, ControlCodesMoveTheCursorWithinTheWindow) {
  struct Case {
    const char* name;
    int top, bottom;
    bool page_mode;
    int row, column;  // where it starts
    std::vector<uint8_t> bytes;
    int row_after, column_after;
  };
  const Case cases[] = {
      {"a character at column 40 wraps", 0, 24, false, 3, 40, {'A'}, 4, 1},
      {"right", 0, 24, false, 3, 5, {0x09}, 3, 6},
      {"right at column 40 wraps", 0, 24, false, 3, 40, {0x09}, 4, 1},
      {"left", 0, 24, false, 3, 5, {0x08}, 3, 4},
      {"left at column 1 goes up to column 40", 0, 24, false, 3, 1, {0x08}, 2, 40},
      {"left at the window's top, scrolling", 2, 10, false, 2, 1, {0x08}, 2, 40},
      {"left at the window's top, page mode", 2, 10, true, 2, 1, {0x08}, 10, 40},
      {"up", 0, 24, false, 3, 5, {0x0B}, 2, 5},
      {"up at the window's top, scrolling", 2, 10, false, 2, 5, {0x0B}, 2, 5},
      {"up at the window's top, page mode", 2, 10, true, 2, 5, {0x0B}, 10, 5},
      {"line feed", 0, 24, false, 3, 5, {0x0A}, 4, 5},
      {"line feed on the window's last row", 2, 10, false, 10, 5, {0x0A}, 10, 5},
      {"line feed on the last row, page mode", 2, 10, true, 10, 5, {0x0A}, 2, 5},
      {"right at the window's end", 2, 10, false, 10, 40, {0x09}, 10, 1},
      {"a character at the window's end", 2, 10, false, 10, 40, {'A'}, 10, 1},
      {"a character at the window's end, page mode", 2, 10, true, 10, 40, {'A'}, 2, 1},
      {"carriage return", 0, 24, false, 3, 5, {0x0D}, 3, 1},
      {"home", 2, 10, false, 7, 9, {0x1E}, 2, 1},
      {"clear the window", 2, 10, false, 7, 9, {0x0C}, 2, 1},
      {"codes without a meaning",
       0,
       24,
       false,
       3,
       5,
       {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x0E, 0x0F, 0x10, 0x12, 0x13, 0x15, 0x17, 0x19,
        0x1A, 0x1C, 0x1D},
       3,
       5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run_text(kEga, [&](pc::Machine& m, const host::HostData& h) {
      // Builds the window sequences from decimal digits: top 2 becomes 0x30, 0x22, and the bottom
      // row 10 in the next line becomes 0x31, 0x10.
      print({0x1F, uint8_t(0x30 + c.top / 10), uint8_t(0x20 + c.top % 10)});
      print({0x1F, uint8_t(0x30 + c.bottom / 10), uint8_t(0x10 + c.bottom % 10)});
      if (c.page_mode) print({0x1B, 0x7A});
      // The starting position comes after the window and the mode, so that neither can disturb it.
      move_to(c.row, c.column);
      print(c.bytes);
      EXPECT_EQ(cursor_of(h), std::make_pair(c.row_after, c.column_after));
      EXPECT_EQ(bios_cursor(m), std::make_pair(c.row_after, c.column_after));
    });
  }
}

// The rows just outside the window, 9 and 15, carry Y and Z as markers. B at row 14, column 40
// fills the window's last cell: when scrolling, A moves from row 11 to 10, B from 14 to 13 and the
// cursor ends at row 14; in page mode no row moves and the cursor goes to row 10.
TEST_P(TextOnEachAdapter, WrappingOnTheWindowsLastRowScrollsTheWindowOnly) {
  const AdapterSetup& setup = GetParam();
  for (const bool page_mode : {false, true}) {
    SCOPED_TRACE(page_mode ? "page mode" : "scrolling");
    run_text(setup, [&](pc::Machine& m, const host::HostData& h) {
      print({0x14});
      move_to(9, 1);
      print_text("Y");
      move_to(15, 1);
      print_text("Z");
      move_to(11, 1);
      print_text("A");
      // The window is set after the markers and A are drawn, so that printing them is not affected
      // by it.
      print({0x1F, 0x31, 0x20, 0x1F, 0x31, 0x14});  // rows 10..14
      if (page_mode) print({0x1B, 0x7A});
      move_to(14, 40);
      print_text("B");
      const int a_row = page_mode ? 11 : 10;
      const int b_row = page_mode ? 14 : 13;
      EXPECT_EQ(cursor_of(h), std::make_pair(page_mode ? 10 : 14, 1));
      EXPECT_EQ(cell_glyph(h, a_row, 1), font_glyph('A'));
      EXPECT_EQ(cell_glyph(h, b_row, 40), font_glyph('B'));
      if (!page_mode) {
        // The empty row 12 has moved up over A's old place, and the row that came in at the bottom
        // must be blank; a scroll that copied without clearing would leave a second B at row 14.
        EXPECT_EQ(cell_glyph(h, 11, 1), kBlank);
        EXPECT_EQ(cell_glyph(h, 14, 40), kBlank);
      }
      EXPECT_EQ(cell_glyph(h, 9, 1), font_glyph('Y'));
      EXPECT_EQ(cell_glyph(h, 15, 1), font_glyph('Z'));
      // The planes and the display have to scroll alike, so the same cells are looked up again in
      // the picture.
      const pc::Picture p = picture_of(m);
      const uint8_t fg = mapped(setup.screen, 3);
      const uint8_t bg = mapped(setup.screen, 0);
      EXPECT_TRUE(cell_shows(p, setup.screen, b_row, 40, font_glyph('B'), fg, bg));
      EXPECT_TRUE(cell_shows(p, setup.screen, a_row, 1, font_glyph('A'), fg, bg));
      EXPECT_TRUE(cell_shows(p, setup.screen, 15, 1, font_glyph('Z'), fg, bg));
    });
  }
}

// Spaces to the end of the row, in the current background; the cursor
// stays, and on the window's last row nothing scrolls.
TEST_P(TextOnEachAdapter, ClearToEndOfLineFromColumn35) {
  const AdapterSetup& setup = GetParam();
  run_text(setup, [&](pc::Machine& m, const host::HostData& h) {
    // Forty characters on row 24 wrap past the window's end. When scrolling, this would push the W
    // row from 23 to 22 and the X row to 23; in page mode the cursor just returns to row 0.
    print({0x14, 0x1B, 0x7A});  // page mode while the rows are filled
    move_to(23, 1);
    print_text(std::string(40, 'W'));
    move_to(24, 1);
    print_text(std::string(40, 'X'));
    print({0x1B, 0x78, 0x1B, 0x52});  // scrolling again; background 2
    move_to(24, 35);
    // Clears the cursor's own cell too: columns 35 to 40, six cells, become blank with attribute
    // 0x32, while columns 1 to 34 keep X and 0x30.
    print({0x18});
    EXPECT_EQ(cursor_of(h), std::make_pair(24, 35));
    // The clear reaches column 40 of the last row without scrolling, and it must do so without
    // leaving page mode switched on.
    EXPECT_EQ(h.screen.page_mode, 0x00);
    const pc::Picture p = picture_of(m);
    for (int column = 1; column <= 40; ++column) {
      SCOPED_TRACE(column);
      EXPECT_EQ(cell_glyph(h, 23, column), font_glyph('W'));
      if (column < 35) {
        EXPECT_EQ(cell_glyph(h, 24, column), font_glyph('X'));
        EXPECT_EQ(cell_couleur(h, 24, column), 0x30);
      } else {
        EXPECT_EQ(cell_glyph(h, 24, column), kBlank);
        EXPECT_EQ(cell_couleur(h, 24, column), 0x32);
        EXPECT_TRUE(cell_shows(p, setup.screen, 24, column, kBlank, mapped(setup.screen, 3),
                               mapped(setup.screen, 2)));
      }
    }
  });
}

TEST_F(TextTest, CursorCodesSwitchTheCursorLine) {
  run_text(kEga, [&](pc::Machine& m, const host::HostData& h) {
    const uint16_t line7 = cell_line_offset(0, 2, 7);
    print_text("A");
    EXPECT_TRUE(shows_group(picture_of(m), Screen::kEga, line7, 0xFF, 3, 0));
    print({0x14});
    EXPECT_TRUE(shows_group(picture_of(m), Screen::kEga, line7, 0x00, 3, 0));
    print_text("B");  // the cursor stays off while output goes on
    const uint16_t next = cell_line_offset(0, 3, 7);
    EXPECT_TRUE(shows_group(picture_of(m), Screen::kEga, next, 0x00, 3, 0));
    print({0x11});
    EXPECT_TRUE(shows_group(picture_of(m), Screen::kEga, next, 0xFF, 3, 0));
    EXPECT_EQ(h.screen.cursor_enabled, 0xFF);
    EXPECT_EQ(h.screen.cursor_hide_depth, 0);
    print({0x11});  // already on: nothing changes
    // The depth must stay at 0 on a repeated switch-on; if it moved, later hiding and showing
    // would no longer balance.
    EXPECT_EQ(h.screen.cursor_hide_depth, 0);
    print_text("C");
    const pc::Picture p = picture_of(m);
    // Once C is drawn, its cell must show the glyph's own bottom line, element 0, with no trace of
    // the cursor line, which is now in column 4.
    EXPECT_TRUE(shows_group(p, Screen::kEga, next, font_glyph('C')[0], 3, 0));
    EXPECT_TRUE(shows_group(p, Screen::kEga, cell_line_offset(0, 4, 7), 0xFF, 3, 0));
  });
}

TEST_F(TextTest, BellRingsTheSpeakerAndDrawsNothing) {
  const fs::path log = dir_ / "sound.log";
  // Set before the run, so that the log covers the machine from its start; the file is read after
  // run_text has returned.
  setting("KEL_EM_SOUND_LOG", log.string());
  run_text(kEga, [&](pc::Machine&, const host::HostData& h) {
    move_to(3, 7);
    print({0x07});
    EXPECT_EQ(cursor_of(h), std::make_pair(3, 7));
    // Goes through the whole plane, not just the cursor's cell, as a stray glyph could be
    // anywhere.
    for (uint16_t i = 0; i < host::kPlaneSize; ++i) ASSERT_EQ(h.planes.forme[i], 0) << i;
  });
  bool bell = false;
  for (const test_support::LoggedSound& e :
       test_support::read_sound_log(test_support::read_file(log))) {
    // One logged tone within the range is enough; the margin around 896 Hz allows for rounding,
    // and other sounds in the log do no harm.
    bell = bell || (e.hz > 880 && e.hz < 910);
  }
  EXPECT_TRUE(bell) << "no tone near 896 Hz in the sound log";
}

// Service 10 puts the output back into the normal state, but keeps what a
// position sequence has received.
TEST_F(TextTest, Service10EndsAnEscapeButKeepsAPositionFirstByte) {
  run_text(kEga, [&](pc::Machine&, const host::HostData& h) {
    print({0x1B});
    enter_graphics();
    // If the escape were still open, 'A' (0x41) would be taken as foreground 1 and nothing would
    // be drawn.
    print_text("A");
    EXPECT_EQ(cell_glyph(h, 0, 1), font_glyph('A'));
    print({0x1F, 0x45});
    enter_graphics();
    // The new 0x1F reopens the sequence without discarding the 0x45 received before service 10, so
    // 0x4B counts as the second byte and the cursor goes to row 5, column 11. Had the first byte
    // been cleared, 0x4B would have taken its place and the cursor would not have moved.
    print({0x1F, 0x4B});
    EXPECT_EQ(cursor_of(h), std::make_pair(5, 11));
  });
}

}  // namespace
}  // namespace host_test
