// The services around the font: recognition of a cell (23), glyph
// definition (28), the extended glyph table (15) and the pen character at a
// cell (26).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/text_rig.h"

namespace host_test {
namespace {

// Exercises the host's character services on an EGA set-up and checks both the registers they
// return and the cells they leave in the planes. Each test body runs inside run_text, which enters
// graphics mode first and then passes on the machine and the host's record. The small helpers
// below load the registers for one service each, so a test reads as a sequence of prints,
// definitions and recognitions. Order matters within a body, because the cursor, the glyph tables
// and a partly returned accent sequence carry over from one call to the next.
class GlyphServices : public ScreenRig {
 protected:
  void run_text(const std::function<void(pc::Machine&, const host::HostData&)>& body) {
    run_client(kEga, [&](pc::Machine& m) {
      enter_graphics();
      body(m, host_record(m));
    });
  }
};

// n is the number of codes tried from 0x80 upwards once the base font has no match: 0 ends at
// 0x7F, 2 also tries 0x80 and 0x81. A result of 0 means that no glyph tried has the cell's shape.
uint8_t recognise(int row, int column, uint8_t n = 0) {
  sys::Regs r;
  r.si = uint16_t(column);
  r.cl() = uint8_t(row);
  r.al() = n;
  return call_service(23, r).al();
}

// The service takes the glyph by address, segment in SI and offset in CX, so the bytes are first
// put where the client can point to them.
void define_glyph(uint8_t code, const Glyph& g) {
  const sys::FarPtr bytes = client_bytes(g);
  sys::Regs r;
  r.al() = code;
  r.si = bytes.seg;
  r.cx = bytes.off;
  call_service(28, r);
}

// The result is the table in use until this call; passing it back in undoes the exchange.
sys::FarPtr exchange_glyph_table(sys::FarPtr table) {
  sys::Regs r;
  r.si = table.seg;
  r.cx = table.off;
  r = call_service(15, r);
  return sys::far_ptr(r.si, r.cx);
}

TEST_F(GlyphServices, RecognitionFindsTheFirstMatchingCode) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;  // printed at row 4, column 1
    uint8_t n;
    uint8_t code;
  };
  // Codes are tried in ascending order. That is why 0x90, whose glyph is blank, comes back as 0x20
  // even with n = 128: the space matches first.
  const Case cases[] = {
      {"a blank cell is a space", {}, 0, 0x20},
      {"A", {'A'}, 0, 'A'},
      {"g", {'g'}, 0, 'g'},
      {"the bar on the top line", {0x7E}, 0, 0x7E},
      {"every pixel set", {0x7F}, 0, 0x7F},
      {"colours play no part", {0x1B, 0x45, 0x1B, 0x52, 'Q'}, 0, 'Q'},
      {"the colour inverse escape", {0x1B, 0x7B, 'R'}, 0, 'R'},
      {"n = 0 ends at 0x7F", {0x80}, 0, 0},
      {"n = 1 also tries 0x80", {0x80}, 1, 0x80},
      {"n = 1 stops before 0x81", {0x81}, 1, 0},
      {"n = 2 reaches 0x81", {0x81}, 2, 0x81},
      {"a blank extended glyph is never reached", {0x90}, 128, 0x20},
      {"n above 128 ends with the tables", {0x81}, 255, 0x81},
      {"a shape of no glyph", {0x1B, 0x72, 'A'}, 128, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own client run, so the empty byte list really meets a blank cell.
    run_text([&](pc::Machine&, const host::HostData&) {
      move_to(4, 1);
      print(c.bytes);
      EXPECT_EQ(recognise(4, 1, c.n), c.code);
    });
  }
}

// An accented letter comes back as the three codes that print it, whatever
// the two later calls ask for.
TEST_F(GlyphServices, AnAccentedLetterIsRecognisedAsItsSequence) {
  run_text([&](pc::Machine&, const host::HostData&) {
    // Seven bytes fill three cells: an accented letter in column 1, another in column 2 and x in
    // column 3.
    print({0x16, 'H', 'u', 0x16, 'K', 'c', 'x'});
    EXPECT_EQ(recognise(0, 1), 0x16);
    // Column 3 holds x, yet the pending H is returned; the cell and n count again only after all
    // three codes are out.
    EXPECT_EQ(recognise(0, 3, 99), 'H');
    EXPECT_EQ(recognise(24, 40, 0), 'u');
    EXPECT_EQ(recognise(0, 3), 'x');
    EXPECT_EQ(recognise(0, 2), 0x16);
    EXPECT_EQ(recognise(0, 3), 'K');
    EXPECT_EQ(recognise(0, 3), 'c');
    // What recognition returns, put_char prints the same.
    move_to(1, 1);
    print({0x16, 'H', 'u'});
    // Two codes are still pending here, so a further recognition added below would first return H
    // and u.
    EXPECT_EQ(recognise(1, 1), 0x16);
  });
}

// Service 28 changes later characters only, and recognition then reports
// the first code whose glyph has the shape.
TEST_F(GlyphServices, ARedefinedGlyphIsUsedAndRecognised) {
  run_text([&](pc::Machine&, const host::HostData& h) {
    print_text("A");  // row 0, column 1: the old A
    define_glyph('A', font_glyph('B'));
    print_text("AB");
    EXPECT_EQ(cell_glyph(h, 0, 1), (Glyph{0x00, 0x42, 0x42, 0x7E, 0x42, 0x24, 0x18, 0x00}));
    EXPECT_EQ(cell_glyph(h, 0, 2), font_glyph('B'));
    EXPECT_EQ(cell_glyph(h, 0, 3), font_glyph('B'));
    // A and B now share one shape, and 0x41 is tried before 0x42, so both cells are reported as A.
    EXPECT_EQ(recognise(0, 2), 'A');
    EXPECT_EQ(recognise(0, 3), 'A');
    EXPECT_EQ(recognise(0, 1), 0) << "no glyph has the old A's shape now";
  });
}

TEST_F(GlyphServices, Service28WritesTheBuiltInExtendedTable) {
  const Glyph arrow = {0x18, 0x18, 0x18, 0x18, 0x7E, 0x3C, 0x18, 0x00};
  run_text([&](pc::Machine&, const host::HostData& h) {
    define_glyph(0x85, arrow);
    print({0x85});
    EXPECT_EQ(cell_glyph(h, 0, 1), arrow);
    // 0x85 is the sixth extended code: n = 5 ends at 0x84 and misses it, n = 6 reaches it.
    EXPECT_EQ(recognise(0, 1, 5), 0);
    EXPECT_EQ(recognise(0, 1, 6), 0x85);
  });
}

TEST_F(GlyphServices, Service15ExchangesTheExtendedTable) {
  run_text([&](pc::Machine& m, const host::HostData& h) {
    const uint8_t* memory = m.memory().bytes();
    // Codes 128 and up from the base font: 0xC1 then looks like 'A'.
    const auto base_font = uint32_t(h.fonts.glyphs - memory);
    // Splits the linear address into a segment of 16-byte units and an offset of 0 to 15.
    const sys::FarPtr built_in =
        exchange_glyph_table(sys::far_ptr(uint16_t(base_font >> 4), uint16_t(base_font & 15)));
    // The base font takes 128 glyphs of 8 bytes, 1024 in all, and the built-in extended table
    // follows it directly.
    EXPECT_EQ(built_in.linear(), base_font + 1024) << "service 10 chose the built-in table";
    // An extended code indexes the table by code - 128: 0xC1 gives 65, the code of A, and 0x80
    // gives glyph 0.
    print({0xC1, 0x80});
    EXPECT_EQ(cell_glyph(h, 0, 1), font_glyph('A'));
    EXPECT_EQ(cell_glyph(h, 0, 2), kBlank);
    // Service 28 still writes the built-in table.
    const Glyph bar = {0x00, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00};
    define_glyph(0x82, bar);
    print({0x82});
    EXPECT_EQ(cell_glyph(h, 0, 3), kBlank);
    // Handing back what the first call returned restores the built-in table.
    const sys::FarPtr chosen = exchange_glyph_table(built_in);
    // Compared as linear addresses, since different segment and offset pairs can name the same
    // byte.
    EXPECT_EQ(chosen.linear(), base_font);
    print({0x80, 0x82});
    EXPECT_EQ(cell_glyph(h, 0, 4), font_glyph(0x80));
    EXPECT_EQ(cell_glyph(h, 0, 5), bar);
  });
}

TEST_F(GlyphServices, Service26PrintsThePenCharacterAtACell) {
  struct Case {
    const char* name;
    uint8_t pen_char;
    int row_after, column_after;
    Glyph shown;
  };
  const Case cases[] = {
      {"a letter", 'K', 3, 8, font_glyph('K')},
      {"0, a control code that does nothing", 0x00, 3, 7, kBlank},
      {"a line feed", 0x0A, 4, 7, kBlank},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run_text([&](pc::Machine&, const host::HostData& h) {
      sys::Regs r;
      r.si = c.pen_char;
      r.cx = 0;  // selector 0: pen_char
      call_service(22, r);
      // Cleared so that nothing left by service 22 reaches service 26.
      r = sys::Regs{};
      r.si = 7;
      r.cl() = 3;
      call_service(26, r);
      EXPECT_EQ(cell_glyph(h, 3, 7), c.shown);
      EXPECT_EQ(h.screen.cursor_row, c.row_after);
      EXPECT_EQ(h.screen.cursor_column, c.column_after);
      r = sys::Regs{};
      r.cx = 6;  // graphic_x
      // Service 26 leaves the graphics position at the cell it was given, in columns and rows
      // rather than pixels.
      EXPECT_EQ(call_service(22, r).si, 7);
      r = sys::Regs{};
      r.cx = 7;  // graphic_y
      EXPECT_EQ(call_service(22, r).si, 3);
    });
  }
}

}  // namespace
}  // namespace host_test
