// INT 10h as programs call it: modes and the BIOS data area on each adapter,
// the cursor, pages, adapter identification (12h) and the palette (10h).
#include "pc/bios/video_bios.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "pc/core/bios_data_area.h"
#include "pc/machine.h"
#include "pc/video/video_adapter.h"

namespace {

using pc::AdapterKind;
using sys::Regs;
namespace bda = pc::bda;

// Both the parameterised suite and the identification test run over this list, so an adapter added
// here needs its expected values in their switches and conditions too.
const AdapterKind kAllAdapters[] = {AdapterKind::kCga, AdapterKind::kEga, AdapterKind::kVga,
                                    AdapterKind::kHercules};

// The name becomes part of the test's name, so googletest needs it to be unique and made of
// letters, digits or underscores.
std::string adapter_test_name(const ::testing::TestParamInfo<AdapterKind>& info) {
  return pc::adapter_name(info.param);
}

// Each test runs once per adapter, on a fresh machine that has already started in that adapter's
// text mode.
class VideoBiosTest : public ::testing::TestWithParam<AdapterKind> {
 protected:
  // Takes the registers by value and returns what the call left in them, so the caller's own copy
  // stays as it was.
  Regs int10(Regs r) {
    m.int86(0x10, r);
    return r;
  }
  // Registers not given are zero, which means page 0 for the calls that take a page in BH.
  Regs int10(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    Regs r;
    r.ax = ax;
    r.bx = bx;
    r.cx = cx;
    r.dx = dx;
    return int10(r);
  }
  uint8_t bda8(uint16_t offset) { return m.memory().bytes()[bda::at(offset)]; }
  uint16_t bda16(uint16_t offset) { return m.memory().raw16(bda::at(offset)); }
  bool mono() const { return GetParam() == AdapterKind::kHercules; }
  uint32_t text_memory() const { return mono() ? 0xB0000 : 0xB8000; }
  uint8_t text_mode() const { return mono() ? 0x07 : 0x03; }

  pc::Machine m{{.adapter = GetParam()}};
};

TEST_P(VideoBiosTest, StartsInItsTextModeWithTheDataAreaFilledIn) {
  struct Expected {
    uint8_t mode;
    uint16_t crtc;
    uint8_t char_height;
    uint16_t cursor_shape;
  };
  // Called on the spot to pick one row for the adapter. The empty result after the switch is not
  // reached for the adapters listed; its zeros would fail the checks.
  const Expected e = [&]() -> Expected {
    switch (GetParam()) {
      case AdapterKind::kCga:
        return {0x03, 0x3D4, 8, 0x0607};
      case AdapterKind::kEga:
        return {0x03, 0x3D4, 14, 0x0607};
      case AdapterKind::kVga:
        return {0x03, 0x3D4, 16, 0x0607};
      case AdapterKind::kHercules:
        return {0x07, 0x3B4, 14, 0x0B0C};
    }
    return {};
  }();
  EXPECT_EQ(bda8(bda::kVideoMode), e.mode);
  EXPECT_EQ(bda16(bda::kColumns), 80);
  EXPECT_EQ(bda16(bda::kPageSize), 0x1000);
  EXPECT_EQ(bda16(bda::kPageStart), 0);
  EXPECT_EQ(bda16(bda::kCursorPositions), 0);
  EXPECT_EQ(bda16(bda::kCursorShape), e.cursor_shape);
  EXPECT_EQ(bda8(bda::kActivePage), 0);
  EXPECT_EQ(bda16(bda::kCrtcPort), e.crtc);
  EXPECT_EQ(bda8(bda::kModeControl), 0x29);
  EXPECT_EQ(bda8(bda::kCgaPalette), 0x30);
  EXPECT_EQ(bda8(bda::kRowsMinusOne), 24);
  EXPECT_EQ(bda8(bda::kCharHeight), e.char_height);
  // The screen is blank: spaces in light grey on black.
  EXPECT_EQ(m.memory().raw16(text_memory()), 0x0720);
  // The last cell of the page: 80 x 25 cells of 2 bytes are 4000 bytes, so it starts at 3998.
  EXPECT_EQ(m.memory().raw16(text_memory() + 3998), 0x0720);
  // Function 0Fh reports the same.
  const Regs r = int10(0x0F00, 0x1234);
  EXPECT_EQ(r.al(), e.mode);
  EXPECT_EQ(r.ah(), 80);
  EXPECT_EQ(r.bh(), 0);
  // BX went in as 1234h: BH is replaced by the active page, while BL must come back as it was.
  EXPECT_EQ(r.bl(), 0x34);
}

TEST_P(VideoBiosTest, SetsTheModesItsAdapterHasAndIgnoresTheOthers) {
  struct Mode {
    uint8_t number;
    uint8_t columns;
    uint16_t page_size;
  };
  const Mode modes[] = {
      {0x03, 80, 0x1000}, {0x04, 40, 0x4000}, {0x07, 80, 0x1000}, {0x0D, 40, 0x2000}};
  // The modes expected to work on the adapter under test. For the others the call must leave mode,
  // cursor and screen as they were.
  auto known = [&](uint8_t mode) {
    switch (GetParam()) {
      case AdapterKind::kCga:
        return mode == 0x03 || mode == 0x04;
      case AdapterKind::kEga:
      case AdapterKind::kVga:
        return mode == 0x03 || mode == 0x04 || mode == 0x0D;
      case AdapterKind::kHercules:
        return mode == 0x07;
    }
    return false;
  };
  for (const Mode& mode : modes) {
    SCOPED_TRACE(int(mode.number));
    // From the start-up mode, with its cursor moved and a mark on the screen.
    int10(text_mode());
    // DX holds the row in DH and the column in DL. Row 1, column 2 is not home, so a reset cursor
    // can be told from an untouched one.
    int10(0x0200, 0, 0, 0x0102);
    m.memory().bytes()[text_memory()] = 'X';
    int10(mode.number);
    if (known(mode.number)) {
      EXPECT_EQ(bda8(bda::kVideoMode), mode.number);
      EXPECT_EQ(bda16(bda::kColumns), mode.columns);
      EXPECT_EQ(bda16(bda::kPageSize), mode.page_size);
      EXPECT_EQ(bda16(bda::kCursorPositions), 0);
      EXPECT_EQ(bda8(bda::kRowsMinusOne), 24);
      EXPECT_EQ(int10(0x0F00).ah(), mode.columns);
    } else {
      EXPECT_EQ(bda8(bda::kVideoMode), text_mode());
      EXPECT_EQ(bda16(bda::kColumns), 80);
      EXPECT_EQ(bda16(bda::kCursorPositions), 0x0102);
      EXPECT_EQ(m.memory().bytes()[text_memory()], 'X');
    }
  }
}

TEST_P(VideoBiosTest, ModeSetClearsTheScreenUnlessBit7OfAlIsSet) {
  m.memory().bytes()[text_memory()] = 'X';
  // For mode 3 this is AL = 83h. Bit 7 only asks for memory to be kept, so the data area must
  // record 03h without it.
  int10(0x0080 | text_mode());
  EXPECT_EQ(bda8(bda::kVideoMode), text_mode());
  EXPECT_EQ(m.memory().bytes()[text_memory()], 'X');
  int10(text_mode());
  EXPECT_EQ(m.memory().bytes()[text_memory()], ' ');
}

TEST_P(VideoBiosTest, CursorPositionGoesToTheDataAreaAndTheCrtcOfTheActivePage) {
  int10(0x0200, 0x0000, 0, 0x050A);  // page 0: row 5, column 10
  int10(0x0200, 0x0100, 0, 0x0C22);  // page 1: row 12, column 34
  EXPECT_EQ(bda16(bda::kCursorPositions), 0x050A);
  EXPECT_EQ(bda16(bda::kCursorPositions + 2), 0x0C22);
  // The CRTC counts cells, giving 410 here. Page 1 was set last but is not shown, so its position
  // goes to the data area alone.
  EXPECT_EQ(m.video().cursor().address, 5 * 80 + 10);

  Regs r = int10(0x0300, 0x0000);
  EXPECT_EQ(r.dx, 0x050A);
  EXPECT_EQ(r.cx, bda16(bda::kCursorShape));
  r = int10(0x0300, 0x0100);
  EXPECT_EQ(r.dx, 0x0C22);
}

TEST_P(VideoBiosTest, SelectingAPageShowsItAndItsCursor) {
  int10(0x0200, 0x0100, 0, 0x0C22);
  // The cursor of page 1 is set while page 0 is still shown, so it must be fetched from the data
  // area when the page changes.
  int10(0x0501);
  EXPECT_EQ(bda8(bda::kActivePage), 1);
  EXPECT_EQ(bda16(bda::kPageStart), 0x1000);
  EXPECT_EQ(int10(0x0F00).bh(), 1);
  // The address is relative to the page shown: 994, without the 2048 cells that come before page
  // 1.
  EXPECT_EQ(m.video().cursor().address, 12 * 80 + 34);
  // Page 1's first cell is what the picture shows at its top left.
  int10(0x0200, 0x0100, 0, 0);
  Regs w;
  // Function 09h writes at the page's cursor, which is why it was sent home first. It puts one
  // full block, DBh, in white (BL = 0Fh) on page 1 (BH).
  w.ax = 0x09DB;
  w.bx = 0x010F;
  w.cx = 1;
  int10(w);
  EXPECT_EQ(m.memory().bytes()[text_memory() + 0x1000], 0xDB);
  pc::Picture picture;
  m.video().render(picture);
  EXPECT_NE(picture.at(3, 3), 0u);
  // The picture's width over 80 is the cell's width, 8 or 9 dots, so this is the same point one
  // cell to the right, which is still a black space.
  EXPECT_EQ(picture.at(3 + picture.width / 80, 3), 0u);
}

TEST_P(VideoBiosTest, PageThatTheAdapterDoesNotHaveIsIgnored) {
  // The first page number past the end: the CGA has pages 0 to 3 here, the others 0 to 7.
  const uint8_t beyond = GetParam() == AdapterKind::kCga ? 4 : 8;
  int10(uint16_t(0x0500 | beyond));
  EXPECT_EQ(bda8(bda::kActivePage), 0);
  EXPECT_EQ(bda16(bda::kPageStart), 0);
}

INSTANTIATE_TEST_SUITE_P(Adapters, VideoBiosTest, ::testing::ValuesIn(kAllAdapters),
                         adapter_test_name);

TEST(VideoBiosCursorShape, ShapesAsEachAdapterShowsThem) {
  struct Case {
    AdapterKind adapter;
    uint16_t cx;
    bool visible;
    uint8_t start, end;
  };
  // The same CX can give different lines: 0607h is 6-7 on a CGA, 11-12 in the EGA's 14-line cell
  // and 13-14 in the VGA's 16-line one.
  const Case cases[] = {
      // The CGA and the Hercules card take the lines as they are.
      {AdapterKind::kCga, 0x0607, true, 6, 7},
      {AdapterKind::kCga, 0x0007, true, 0, 7},
      {AdapterKind::kHercules, 0x0B0C, true, 11, 12},
      {AdapterKind::kHercules, 0x0607, true, 6, 7},
      // The EGA and VGA scale a shape in 8-line terms into their cells.
      {AdapterKind::kEga, 0x0607, true, 11, 12},
      {AdapterKind::kVga, 0x0607, true, 13, 14},
      {AdapterKind::kEga, 0x0707, true, 12, 12},
      {AdapterKind::kVga, 0x0007, true, 0, 15},
      {AdapterKind::kEga, 0x0407, true, 7, 13},
      {AdapterKind::kVga, 0x0001, true, 0, 1},
      // Lines past the eighth are the cell's own.
      {AdapterKind::kVga, 0x0A0B, true, 10, 11},
      // Bit 5 of CH, or a start past the end, hides the cursor.
      {AdapterKind::kCga, 0x2607, false, 6, 7},
      {AdapterKind::kVga, 0x2000, false, 0, 0},
      {AdapterKind::kCga, 0x0706, false, 7, 6},
      {AdapterKind::kEga, 0x0706, false, 7, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << pc::adapter_name(c.adapter) << " " << std::hex << c.cx);
    pc::Machine m{{.adapter = c.adapter}};
    Regs r;
    r.ax = 0x0100;
    r.cx = c.cx;
    m.int86(0x10, r);
    const pc::TextCursor cursor = m.video().cursor();
    EXPECT_EQ(cursor.visible, c.visible);
    // The lines of a hidden cursor are not compared, so start and end in those rows have no effect
    // on the test.
    if (c.visible) {
      EXPECT_EQ(cursor.start_line, c.start);
      EXPECT_EQ(cursor.end_line, c.end);
    }
    // Function 03h gives back the shape as it was asked for.
    r.ax = 0x0300;
    r.bx = 0;
    m.int86(0x10, r);
    // The data area keeps the unscaled shape. Were 0D0Eh returned for 0607h on a VGA, a program
    // that saves and restores its cursor would not get back what it had set.
    EXPECT_EQ(r.cx, c.cx);
  }
}

TEST(VideoBiosIdentify, EgaAndVgaDescribeThemselvesOthersLeaveTheRegisters) {
  for (AdapterKind kind : kAllAdapters) {
    SCOPED_TRACE(pc::adapter_name(kind));
    pc::Machine m{{.adapter = kind}};
    Regs r;
    r.ax = 0x1200;
    // BL = 10h selects the adapter information. BH starts as FFh, so the 0 expected for colour
    // cannot be a leftover.
    r.bx = 0xFF10;
    r.cx = 0xBEEF;
    r.dx = 0x1234;
    m.int86(0x10, r);
    if (kind == AdapterKind::kEga || kind == AdapterKind::kVga) {
      EXPECT_EQ(r.bh(), 0);  // colour
      EXPECT_EQ(r.bl(), 3);  // 256 KiB
      EXPECT_EQ(r.ch(), 0);
      EXPECT_EQ(r.cl(), 9);
    } else {
      // How a program tells an EGA from a CGA or MDA: CX and BX come back.
      EXPECT_EQ(r.bx, 0xFF10);
      EXPECT_EQ(r.cx, 0xBEEF);
    }
    EXPECT_EQ(r.ax, 0x1200);
    EXPECT_EQ(r.dx, 0x1234);
  }
}

TEST(VideoBiosPalette, EgaAndVgaSetPaletteRegistersAndTheBorder) {
  for (AdapterKind kind : {AdapterKind::kEga, AdapterKind::kVga}) {
    SCOPED_TRACE(pc::adapter_name(kind));
    pc::Machine m{{.adapter = kind}};
    Regs r;
    r.ax = 0x1000;
    r.bx = 0x3F01;  // register 1 = 3Fh
    m.int86(0x10, r);
    EXPECT_EQ(m.video().palette_register(1), 0x3F);
    r.ax = 0x1001;
    // For the border the value is in BH, so 0500h means colour 5.
    r.bx = 0x0500;
    m.int86(0x10, r);
    EXPECT_EQ(m.video().border(), 0x05);

    // All sixteen and the border from a table in memory.
    constexpr uint16_t kSegment = 0x2000;
    // The table lies at 2000:0010, byte 20010h, and holds 20h to 30h: sixteen registers in order,
    // then the border as the seventeenth byte.
    for (int i = 0; i < 17; ++i) m.memory().bytes()[kSegment * 16 + 0x10 + i] = uint8_t(0x20 + i);
    r = Regs{};
    r.ax = 0x1002;
    r.es = kSegment;
    r.dx = 0x0010;
    m.int86(0x10, r);
    for (uint8_t i = 0; i < 16; ++i) EXPECT_EQ(m.video().palette_register(i), 0x20 + i) << int(i);
    EXPECT_EQ(m.video().border(), 0x30);
  }
}

TEST(VideoBiosPalette, OnlyTheVgaReadsItsRegistersBack) {
  for (AdapterKind kind : {AdapterKind::kEga, AdapterKind::kVga}) {
    SCOPED_TRACE(pc::adapter_name(kind));
    const bool vga = kind == AdapterKind::kVga;
    pc::Machine m{{.adapter = kind}};
    // Set directly on the adapter, so this test does not depend on the BIOS calls that set the
    // palette.
    m.video().set_palette_register(5, 0x2A);
    m.video().set_border(0x11);
    Regs r;
    r.ax = 0x1007;
    r.bx = 0x0005;
    m.int86(0x10, r);
    EXPECT_EQ(r.bh(), vga ? 0x2A : 0x00);
    r.ax = 0x1008;
    // BH starts as EEh, a value unlike the border's, so a register left alone can be told from one
    // that was read.
    r.bx = 0xEE00;
    m.int86(0x10, r);
    EXPECT_EQ(r.bh(), vga ? 0x11 : 0xEE);
    r = Regs{};
    // Clearing the registers makes DX zero, so the table goes to 3000:0000. Register 5 is then
    // byte 30005h and the border, after sixteen registers, byte 30010h. On the EGA both bytes stay
    // zero.
    r.ax = 0x1009;
    r.es = 0x3000;
    m.int86(0x10, r);
    EXPECT_EQ(m.memory().bytes()[0x30005], vga ? 0x2A : 0x00);
    EXPECT_EQ(m.memory().bytes()[0x30010], vga ? 0x11 : 0x00);
  }
}

TEST(VideoBiosPalette, CgaAndHerculesLeaveFunction10hAlone) {
  for (AdapterKind kind : {AdapterKind::kCga, AdapterKind::kHercules}) {
    SCOPED_TRACE(pc::adapter_name(kind));
    pc::Machine m{{.adapter = kind}};
    // One call that sets a register and two that read back. Every register is compared, since a
    // program may take a changed BH for an answer.
    for (uint16_t ax : {uint16_t(0x1000), uint16_t(0x1007), uint16_t(0x1008)}) {
      Regs r;
      r.ax = ax;
      r.bx = 0x3F01;
      r.cx = 0x1111;
      r.dx = 0x2222;
      m.int86(0x10, r);
      EXPECT_EQ(r.ax, ax);
      EXPECT_EQ(r.bx, 0x3F01);
      EXPECT_EQ(r.cx, 0x1111);
      EXPECT_EQ(r.dx, 0x2222);
    }
  }
}

TEST(VideoBiosColourSelect, BackgroundIntensityAndPaletteGoToTheAdapterAndTheDataArea) {
  for (AdapterKind kind : {AdapterKind::kCga, AdapterKind::kEga, AdapterKind::kVga}) {
    SCOPED_TRACE(pc::adapter_name(kind));
    pc::Machine m{{.adapter = kind}};
    Regs r;
    // Mode 4 gives colour select the value 30h that the steps start from.
    r.ax = 0x0004;
    m.int86(0x10, r);
    struct Step {
      uint16_t bx;
      uint8_t value;
    };
    // From the mode's 30h: background 1 with intensity; palette 0; palette 1;
    // background bits above the low five are not taken.
    const Step steps[] = {{0x0011, 0x31}, {0x0100, 0x11}, {0x01FF, 0x31}, {0x00E2, 0x22}};
    for (const Step& s : steps) {
      r.ax = 0x0B00;
      r.bx = s.bx;
      m.int86(0x10, r);
      EXPECT_EQ(m.memory().bytes()[pc::bda::at(pc::bda::kCgaPalette)], s.value) << s.bx;
      EXPECT_EQ(m.video().colour_select(), s.value) << s.bx;
    }
  }
}

TEST(VideoBiosPixels, Mode4PixelsLandInTheCgaLayoutAndXor) {
  for (AdapterKind kind : {AdapterKind::kCga, AdapterKind::kEga, AdapterKind::kVga}) {
    SCOPED_TRACE(pc::adapter_name(kind));
    pc::Machine m{{.adapter = kind}};
    Regs r;
    r.ax = 0x0004;
    m.int86(0x10, r);
    // Pixel (10, 21): odd line, so the second bank; line 10 of it; byte 2,
    // third pixel: bits 3-2.
    r.ax = 0x0C02;
    r.cx = 10;
    r.dx = 21;
    m.int86(0x10, r);
    // Colour 2 shifted into bits 3-2 is 08h. The whole byte is compared, so the other three pixels
    // in it must still be 0.
    EXPECT_EQ(m.memory().bytes()[0xB8000 + 0x2000 + 10 * 80 + 2], 0x08);
    r.ax = 0x0D00;
    m.int86(0x10, r);
    EXPECT_EQ(r.al(), 2);
    // Bit 7 of AL asks for XOR and the rest is the colour: 2 XOR 3 = 1. CX and DX still hold the
    // same pixel.
    r.ax = 0x0C83;  // XOR 3
    m.int86(0x10, r);
    r.ax = 0x0D00;
    m.int86(0x10, r);
    EXPECT_EQ(r.al(), 1);
  }
}

TEST(VideoBiosPixels, Mode0DPixelsOnTheEgaPlanesAndXor) {
  for (AdapterKind kind : {AdapterKind::kEga, AdapterKind::kVga}) {
    SCOPED_TRACE(pc::adapter_name(kind));
    pc::Machine m{{.adapter = kind}};
    Regs r;
    r.ax = 0x000D;
    m.int86(0x10, r);
    r.ax = 0x0C0C;
    // The last pixel of the 320 x 200 screen, where a mistake in the row or byte offset would
    // show.
    r.cx = 319;
    r.dx = 199;
    m.int86(0x10, r);
    r.ax = 0x0D00;
    m.int86(0x10, r);
    EXPECT_EQ(r.al(), 0x0C);
    // XOR with 0Fh flips all four planes at this pixel: 0Ch becomes 03h.
    r.ax = 0x0C8F;
    m.int86(0x10, r);
    r.ax = 0x0D00;
    m.int86(0x10, r);
    EXPECT_EQ(r.al(), 0x03);
    // Its neighbour is untouched.
    r.ax = 0x0D00;
    // Pixels 312 to 319 share one byte in each plane, so a write that did not mask its bit would
    // change this one too.
    r.cx = 318;
    m.int86(0x10, r);
    EXPECT_EQ(r.al(), 0);
  }
}

TEST(VideoBiosPixels, TextModesTakeNoPixels) {
  pc::Machine m{{.adapter = AdapterKind::kCga}};
  Regs r;
  r.ax = 0x0C03;
  r.cx = 0;
  r.dx = 0;
  m.int86(0x10, r);
  // The machine starts in text mode 3, so the first cell must still be the grey space. A pixel
  // written there as in mode 4 would have changed its code byte.
  EXPECT_EQ(m.memory().raw16(0xB8000), 0x0720);
}

TEST(VideoBiosFunctions, UnknownFunctionIsLoggedOnceAndChangesNothing) {
  pc::Machine m{{.adapter = AdapterKind::kVga}};
  // Counted after the machine is built, so lines logged during start-up do not matter.
  const size_t before = m.log().lines().size();
  // The second, identical call must add no line, or a program that repeats the call would fill the
  // log.
  for (int i = 0; i < 2; ++i) {
    Regs r;
    r.ax = 0x4242;
    r.bx = 0x1111;
    r.cx = 0x2222;
    r.dx = 0x3333;
    m.int86(0x10, r);
    EXPECT_EQ(r.ax, 0x4242);
    EXPECT_EQ(r.bx, 0x1111);
    EXPECT_EQ(r.cx, 0x2222);
    EXPECT_EQ(r.dx, 0x3333);
  }
  ASSERT_EQ(m.log().lines().size(), before + 1);
  // The entry must name the function in AH, so that the log tells which call was not known.
  EXPECT_NE(m.log().lines().back().find("42h"), std::string::npos);
}

}  // namespace
