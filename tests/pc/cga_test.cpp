// The CGA, and the CGA-compatible mode 4 of the EGA and VGA: the layout of
// 320x200 graphics at B800h, its colours, text mode 3 and the registers.
#include "pc/video/cga.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "pc/machine.h"
#include "pc/video/picture.h"
#include "pc/video/video_adapter.h"

namespace {

// Drives a whole emulated machine through its video memory at B800h, its I/O ports and the video
// adapter's own calls, then checks memory bytes, pixel read-back or a rendered picture. The mode 4
// tests run once for each of three colour adapters, starting from a cleared graphics screen, while
// the CGA tests choose their own mode. A picture is a snapshot: render() has to be called again
// after a change to memory or registers before its pixels are examined.
constexpr uint32_t kB800 = 0xB8000;
constexpr uint16_t kModeControl = 0x3D8;
constexpr uint16_t kColourSelect = 0x3D9;
constexpr uint16_t kStatus = 0x3DA;

// Mode 4 behaves the same on the three colour adapters.
class Mode4 : public ::testing::TestWithParam<pc::AdapterKind> {
 protected:
  void SetUp() override { m.video().set_mode(4, true); }
  // gtest sets the parameter before it builds the fixture, so GetParam() can be used in this
  // initialiser. Each test gets a new fixture and so a new machine.
  pc::Machine m{{.adapter = GetParam()}};
  pc::Picture picture;
};

// The address is (y odd ? 2000h : 0) + (y / 2) * 80 + x / 4, with the leftmost pixel of a byte in
// its top two bits. For x = 6, y = 3 that is 2000h + 80 + 1 = 2051h, and colour 3 shifted to the
// third pair gives 0Ch.
TEST_P(Mode4, PixelLandsInItsBankLineByteAndBits) {
  struct Case {
    uint16_t x, y;
    uint32_t offset;
    uint8_t bits;  // the pixel's two bits for colour 3
  };
  const Case cases[] = {{0, 0, 0x0000, 0xC0},
                        {3, 0, 0x0000, 0x03},
                        {4, 0, 0x0001, 0xC0},
                        {0, 1, 0x2000, 0xC0},
                        {5, 2, 0x0051, 0x30},
                        {6, 3, 0x2051, 0x0C},
                        {319, 199, 0x2000 + 99 * 80 + 79, 0x03},
                        {160, 100, 50 * 80 + 40, 0xC0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
    // Setting the mode again wipes the pixel of the previous case, which the count of other
    // nonzero bytes below would otherwise include.
    m.video().set_mode(4, true);
    m.video().write_pixel(c.x, c.y, 3, false);
    EXPECT_EQ(m.memory().read8(kB800 + c.offset), c.bits);
    // Every other byte of both banks is still clear.
    int others = 0;
    // The scan covers all 16K, including the bytes past each bank's 8000 visible ones, so a stray
    // write there is found too.
    for (uint32_t i = 0; i < 0x4000; ++i)
      others += (i != c.offset && m.memory().read8(kB800 + i) != 0);
    EXPECT_EQ(others, 0);
    EXPECT_EQ(m.video().read_pixel(c.x, c.y), 3);
  }
}

// E4h holds the pairs 11 10 01 00. Pixel 1 becomes 01, pixel 2 becomes 01 xor 11 = 10, and pixel 3
// takes 87h and 3 = 11, which leaves 11 01 10 11 = DBh.
TEST_P(Mode4, PixelWritesReplaceOrExclusiveOrTwoBits) {
  m.memory().write8(kB800 + 0x2000 + 80, 0xE4);  // line 3: pixels 3, 2, 1, 0
  EXPECT_EQ(m.video().read_pixel(0, 3), 3);
  EXPECT_EQ(m.video().read_pixel(1, 3), 2);
  EXPECT_EQ(m.video().read_pixel(2, 3), 1);
  EXPECT_EQ(m.video().read_pixel(3, 3), 0);
  m.video().write_pixel(1, 3, 1, false);
  m.video().write_pixel(2, 3, 3, true);
  m.video().write_pixel(3, 3, 0x87, false);  // only the low two bits are a colour
  EXPECT_EQ(m.memory().read8(kB800 + 0x2000 + 80), 0xDB);
  m.video().write_pixel(320, 3, 3, false);
  m.video().write_pixel(0, 200, 3, false);
  EXPECT_EQ(m.video().read_pixel(320, 3), 0);
}

// Bits 0 to 3 of the colour select give the colour of pixel value 0, bit 4 brightens the other
// three and bit 5 picks their palette. 14h therefore means background 4 (red) with bright green,
// red and yellow.
TEST_P(Mode4, ColoursFollowPaletteIntensityAndBackground) {
  struct Case {
    uint8_t colour_select;
    uint32_t rgb[4];
  };
  const Case cases[] = {
      {0x00, {0x000000, 0x00AA00, 0xAA0000, 0xAA5500}},
      {0x10, {0x000000, 0x55FF55, 0xFF5555, 0xFFFF55}},
      {0x20, {0x000000, 0x00AAAA, 0xAA00AA, 0xAAAAAA}},
      {0x30, {0x000000, 0x55FFFF, 0xFF55FF, 0xFFFFFF}},
      {0x21, {0x0000AA, 0x00AAAA, 0xAA00AA, 0xAAAAAA}},
      {0x3E, {0xFFFF55, 0x55FFFF, 0xFF55FF, 0xFFFFFF}},
      {0x09, {0x5555FF, 0x00AA00, 0xAA0000, 0xAA5500}},
      {0x14, {0xAA0000, 0x55FF55, 0xFF5555, 0xFFFF55}},
  };
  // Line 1 (odd bank): pixels 0, 1, 2, 3.
  m.memory().write8(kB800 + 0x2000, 0x1B);
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.colour_select));
    m.video().set_colour_select(c.colour_select);
    EXPECT_EQ(m.video().colour_select(), c.colour_select);
    m.video().render(picture);
    ASSERT_EQ(picture.width, 320);
    ASSERT_EQ(picture.height, 200);
    for (int p = 0; p < 4; ++p) EXPECT_EQ(picture.at(p, 1), c.rgb[p]) << "pixel value " << p;
    // Pixel 4 comes from the next byte, which is still zero, so it shows the background.
    EXPECT_EQ(picture.at(4, 1), c.rgb[0]);
  }
}

TEST_P(Mode4, BiosModeSetShowsBrightPaletteOne) {
  // The IBM BIOS leaves colour select 30h after setting mode 4.
  m.memory().write8(kB800, 0x1B);
  m.video().render(picture);
  EXPECT_EQ(m.video().colour_select(), 0x30);
  EXPECT_EQ(picture.at(0, 0), 0x000000u);
  EXPECT_EQ(picture.at(1, 0), 0x55FFFFu);
  EXPECT_EQ(picture.at(2, 0), 0xFF55FFu);
  EXPECT_EQ(picture.at(3, 0), 0xFFFFFFu);
}

TEST_P(Mode4, PictureTakesLinesFromBothBanks) {
  m.memory().write8(kB800 + 2 * 80 + 10, 0xC0);           // line 4, pixel 40
  m.memory().write8(kB800 + 0x2000 + 2 * 80 + 10, 0x03);  // line 5, pixel 43
  m.video().set_colour_select(0x30);
  m.video().render(picture);
  EXPECT_EQ(picture.at(40, 4), 0xFFFFFFu);
  EXPECT_EQ(picture.at(43, 5), 0xFFFFFFu);
  EXPECT_EQ(picture.at(40, 5), 0x000000u);
  EXPECT_EQ(picture.at(43, 4), 0x000000u);
}

TEST_P(Mode4, ModeSetClearsBothBanks) {
  m.memory().write8(kB800 + 5, 0xFF);
  // 3FFFh is the last byte of the 16K and lies beyond the last visible line, so the clear has to
  // cover more than the picture.
  m.memory().write8(kB800 + 0x3FFF, 0xFF);
  // The second argument asks for the clear; with false, memory survives the mode set.
  m.video().set_mode(4, false);
  EXPECT_EQ(m.memory().read8(kB800 + 5), 0xFF);
  m.video().set_mode(4, true);
  EXPECT_EQ(m.memory().read8(kB800 + 5), 0x00);
  EXPECT_EQ(m.memory().read8(kB800 + 0x3FFF), 0x00);
}

INSTANTIATE_TEST_SUITE_P(ColourAdapters, Mode4,
                         ::testing::Values(pc::AdapterKind::kCga, pc::AdapterKind::kEga,
                                           pc::AdapterKind::kVga),
                         [](const auto& param_info) { return pc::adapter_name(param_info.param); });

class CgaTest : public ::testing::Test {
 protected:
  pc::Machine m{{.adapter = pc::AdapterKind::kCga}};
  pc::Picture picture;
};

TEST_F(CgaTest, TextModeClearsToGreySpacesAndShowsAttributeColours) {
  m.memory().write16(kB800 + 0x3FFE, 0x1234);
  m.video().set_mode(3, true);
  EXPECT_EQ(m.memory().read16(kB800), 0x0720);
  EXPECT_EQ(m.memory().read16(kB800 + 0x3FFE), 0x0720);
  // The cursor is hidden so that it cannot cover a pixel sampled below.
  m.video().set_cursor({false, 0, 0, 0});
  m.memory().write16(kB800 + 2 * 82, 0x4EDB);  // row 1 column 2: full block, yellow on red
  // Attribute C9h has bit 7 set over background 4. The expected AA0000h is plain red, so bit 7
  // does not brighten the background, and the space leaves the whole cell in that colour.
  m.memory().write16(kB800 + 2 * 83, 0xC920);  // blink bit: background red, shown steadily
  m.video().render(picture);
  ASSERT_EQ(picture.width, 640);
  ASSERT_EQ(picture.height, 200);
  EXPECT_EQ(picture.at(2 * 8 + 4, 8 + 4), 0xFFFF55u);
  EXPECT_EQ(picture.at(3 * 8 + 4, 8 + 4), 0xAA0000u);
  EXPECT_EQ(picture.at(0, 0), 0x000000u);
}

TEST_F(CgaTest, ModeControlPortChoosesWhatIsShown) {
  struct Case {
    uint8_t control, colour_select;
    int width;
    uint32_t first_pixel;  // B800:0000 holds FFh, B800:2000 holds 00h
  };
  // Control bit 3 enables the video: 2Ah and 22h differ only there, and the second is black. In
  // 640x200 the low four bits of the colour select colour the lit pixels, so 3Ch gives colour 12,
  // light red.
  const Case cases[] = {
      {0x2A, 0x30, 320, 0xFFFFFF},  // 320x200 graphics: value 3 is white
      {0x1A, 0x3F, 640, 0xFFFFFF},  // 640x200: lit in the colour select's colour 15
      {0x1A, 0x3C, 640, 0xFF5555}, {0x22, 0x30, 320, 0x000000},  // video disabled: black
      {0x21, 0x30, 640, 0x000000},
  };
  m.video().set_mode(4, true);
  m.memory().write8(kB800, 0xFF);
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.control));
    // Both registers are written in every case, so none depends on the one before. The port write
    // leaves video memory alone, and the FFh stored once serves them all.
    m.io().write8(kModeControl, c.control);
    m.io().write8(kColourSelect, c.colour_select);
    m.video().render(picture);
    EXPECT_EQ(picture.width, c.width);
    EXPECT_EQ(picture.height, 200);
    EXPECT_EQ(picture.at(0, 0), c.first_pixel);
    EXPECT_EQ(picture.at(7, 1), 0x000000u);
  }
}

TEST_F(CgaTest, FortyColumnTextIsHalfAsWide) {
  m.video().set_mode(3, true);
  m.io().write8(kModeControl, 0x28);
  // Cell 39 is the last of a 40-column row, so its block starts at x = 39 * 8 = 312 in a picture
  // 320 wide.
  m.memory().write16(kB800 + 2 * 39, 0x0FDB);
  m.video().set_cursor({false, 0, 0, 0});
  m.video().render(picture);
  ASSERT_EQ(picture.width, 320);
  EXPECT_EQ(picture.at(39 * 8, 0), 0xFFFFFFu);
}

TEST_F(CgaTest, DisplayStartScrollsTheTextPage) {
  m.video().set_mode(3, true);
  m.video().set_cursor({false, 0, 0, 0});
  m.memory().write16(kB800 + 4096, 0x0ADB);  // the first cell of page 1
  // The display start is given here in bytes, the same 4096 used as the memory offset above.
  m.video().set_display_start(4096);
  m.video().render(picture);
  EXPECT_EQ(picture.at(0, 0), 0x55FF55u);
}

TEST_F(CgaTest, StatusRetraceBitsToggleBetweenReads) {
  const uint8_t a = m.io().read8(kStatus);
  const uint8_t b = m.io().read8(kStatus);
  // Exclusive or shows that bits 0 and 3 both changed, whichever state the first read found. Code
  // that polls for a retrace relies on this to leave its loop.
  EXPECT_EQ((a ^ b) & 0x09, 0x09);
}

TEST_F(CgaTest, WriteOnlyRegistersReadAsOpenBusAndAreLoggedOnce) {
  // The log may already hold lines, so the test counts from its present size.
  const size_t before = m.log().lines().size();
  EXPECT_EQ(m.io().read8(kModeControl), 0xFF);
  EXPECT_EQ(m.io().read8(kModeControl), 0xFF);
  EXPECT_EQ(m.log().lines().size(), before + 1);
}

TEST_F(CgaTest, OnlyModes3And4AreKnownAndOthersChangeNothing) {
  EXPECT_TRUE(m.video().supports_mode(3));
  EXPECT_TRUE(m.video().supports_mode(4));
  EXPECT_FALSE(m.video().supports_mode(0x0D));
  EXPECT_FALSE(m.video().supports_mode(7));
  m.video().set_mode(4, true);
  m.memory().write8(kB800, 0x55);
  // The clear is requested as well, yet an unknown mode must leave memory alone. 55h still decodes
  // to pixel value 1, so mode 4 also remains in force.
  m.video().set_mode(0x0D, true);
  EXPECT_EQ(m.memory().read8(kB800), 0x55);
  EXPECT_EQ(m.video().read_pixel(0, 0), 1);
}

}  // namespace
