// The Hercules card driven by ports as the host does: the configuration
// switch, the mode control, the 6845, the four-bank graphics layout, and mode
// 7 text.
#include "pc/video/hercules.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "pc/machine.h"
#include "pc/video/picture.h"

namespace {

// The tests write the card's ports and display memory, render, and compare the picture's size and
// pixels; one looks at status reads alone. Those on the graphics layout begin with enter_graphics,
// which leaves page 0 black and displayed, so that a lit pixel there comes from the test's own
// write. GoogleTest builds the fixture anew for each test, so no mode or register carries over.
constexpr uint32_t kB000 = 0xB0000;
constexpr uint16_t kCrtcIndex = 0x3B4;
constexpr uint16_t kCrtcData = 0x3B5;
constexpr uint16_t kModeControl = 0x3B8;
constexpr uint16_t kStatus = 0x3BA;
constexpr uint16_t kConfiguration = 0x3BF;

// The 6845 registers 0..11 a program loads for 720x348 graphics.
constexpr std::array<uint8_t, 12> kGraphicsCrtc = {0x35, 0x2D, 0x2E, 0x07, 0x5B, 0x02,
                                                   0x57, 0x57, 0x02, 0x03, 0x00, 0x00};

class HerculesTest : public ::testing::Test {
 protected:
  // The configuration switch comes first, because mode control bit 1 gives graphics only when the
  // switch allows it. The display stays off (02h) while the 6845 is loaded and page 0 is cleared;
  // 0Ah then adds the display bit, 08h.
  void enter_graphics() {
    m.io().write8(kConfiguration, 0x01);
    m.io().write8(kModeControl, 0x02);
    for (uint8_t r = 0; r < kGraphicsCrtc.size(); ++r) {
      // The index port picks the register that the data port then writes, so the two writes keep
      // this order.
      m.io().write8(kCrtcIndex, r);
      m.io().write8(kCrtcData, kGraphicsCrtc[r]);
    }
    for (uint32_t i = 0; i < 0x8000; i += 2) m.memory().write16(kB000 + i, 0);
    m.io().write8(kModeControl, 0x0A);
  }

  pc::Machine m{{.adapter = pc::AdapterKind::kHercules}};
  pc::Picture picture;
};

TEST_F(HerculesTest, HostSequenceGivesTheGraphicsPicture) {
  enter_graphics();
  // The high bit of a byte is its leftmost pixel. 719 is 89 * 8 + 7, so that pixel is bit 0 of
  // byte 89.
  m.memory().write8(kB000 + 0, 0x80);       // line 0, pixel 0
  m.memory().write8(kB000 + 89, 0x01);      // line 0, pixel 719
  m.memory().write8(kB000 + 0x2000, 0x40);  // line 1, pixel 1
  m.video().render(picture);
  ASSERT_EQ(picture.width, 720);
  ASSERT_EQ(picture.height, 348);
  EXPECT_EQ(picture.at(0, 0), 0xFFFFFFu);
  EXPECT_EQ(picture.at(1, 0), 0x000000u);
  EXPECT_EQ(picture.at(719, 0), 0xFFFFFFu);
  EXPECT_EQ(picture.at(718, 0), 0x000000u);
  EXPECT_EQ(picture.at(1, 1), 0xFFFFFFu);
  EXPECT_EQ(picture.at(0, 1), 0x000000u);
  EXPECT_EQ(picture.at(0, 2), 0x000000u);
}

TEST_F(HerculesTest, LineNStartsInBankNMod4AtNDiv4Times90) {
  struct Case {
    int line;
    uint32_t offset;
  };
  const Case cases[] = {{0, 0x0000},
                        {1, 0x2000},
                        {2, 0x4000},
                        {3, 0x6000},
                        {4, 90},
                        {24, 6 * 90},
                        {25, 0x2000 + 6 * 90},
                        {26, 0x4000 + 6 * 90},
                        {27, 0x6000 + 6 * 90},
                        {323, 0x6000 + 80 * 90},
                        {347, 0x6000 + 86 * 90}};
  enter_graphics();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(pc::HerculesAdapter::line_offset(c.line), c.offset);
    m.memory().write8(kB000 + c.offset + 5, 0x80);  // pixel 40 of the line
    m.video().render(picture);
    for (int n = 0; n < 348; ++n) {
      EXPECT_EQ(picture.at(40, n), n == c.line ? 0xFFFFFFu : 0x000000u) << "line " << n;
    }
    m.memory().write8(kB000 + c.offset + 5, 0x00);
  }
}

TEST_F(HerculesTest, WhatIsShownFollowsModeControlAndConfiguration) {
  struct Case {
    const char* what;
    uint8_t configuration, control;
    int width, height;
    uint32_t first_pixel;
  };
  // Configuration bit 0 allows graphics and bit 1 allows page 1. In mode control, 02h asks for
  // graphics, 08h turns the display on and 80h asks for page 1. A request that is not allowed
  // falls back to text or to page 0.
  const Case cases[] = {
      {"graphics", 0x01, 0x0A, 720, 348, 0xFFFFFF},
      {"graphics, display off", 0x01, 0x02, 720, 348, 0x000000},
      {"graphics not allowed: text", 0x00, 0x0A, 720, 350, 0xFFFFFF},
      {"text", 0x01, 0x28, 720, 350, 0xFFFFFF},
      {"text, display off", 0x01, 0x20, 720, 350, 0x000000},
      {"page 1 not allowed: page 0", 0x01, 0x8A, 720, 348, 0xFFFFFF},
      {"page 1", 0x03, 0x8A, 720, 348, 0x000000},
  };
  m.video().set_mode(7, true);
  m.video().set_cursor({false, 0, 0, 0});
  // The low byte, DBh, lands at B0000 and has its top bit set, so pixel 0 is lit in graphics too.
  // The word lies in page 0, hence the black pixel when page 1 is shown.
  m.memory().write16(kB000, 0x07DB);  // a lit full block in text; lit pixels in graphics
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m.io().write8(kConfiguration, c.configuration);
    m.io().write8(kModeControl, c.control);
    m.video().render(picture);
    EXPECT_EQ(picture.width, c.width);
    EXPECT_EQ(picture.height, c.height);
    EXPECT_EQ(picture.at(0, 0), c.first_pixel);
  }
}

TEST_F(HerculesTest, PageOneIsTheUpper32KiB) {
  enter_graphics();
  m.io().write8(kConfiguration, 0x03);
  m.io().write8(kModeControl, 0x8A);
  m.memory().write8(kB000 + 0x8000 + 0x4000 + 90, 0x01);  // line 6, pixel 7
  m.video().render(picture);
  EXPECT_EQ(picture.at(7, 6), 0xFFFFFFu);
  EXPECT_EQ(picture.at(7, 2), 0x000000u);
}

TEST_F(HerculesTest, Mode7ClearsTextAndShowsMonochromeCells) {
  m.memory().write16(kB000 + 2 * 80, 0x1234);
  m.video().set_mode(7, true);
  EXPECT_EQ(m.memory().read16(kB000 + 2 * 80), 0x0720);
  m.video().set_cursor({false, 0, 0, 0});
  // Cell 81 is row 1, column 1. Cells are 9 by 14 pixels, so (13, 20) falls inside it and (4, 20)
  // in the blank cell to its left.
  m.memory().write16(kB000 + 2 * 81, 0x07DB);
  m.video().render(picture);
  ASSERT_EQ(picture.width, 720);
  ASSERT_EQ(picture.height, 350);
  EXPECT_EQ(picture.at(9 + 4, 14 + 6), 0xFFFFFFu);
  EXPECT_EQ(picture.at(4, 14 + 6), 0x000000u);
  EXPECT_TRUE(m.video().supports_mode(7));
  EXPECT_FALSE(m.video().supports_mode(3));
  EXPECT_FALSE(m.video().supports_mode(4));
}

TEST_F(HerculesTest, StatusBit7ChangesBetweenReads) {
  const uint8_t a = m.io().read8(kStatus);
  const uint8_t b = m.io().read8(kStatus);
  // The exclusive or keeps what differs, so it does not matter which value bit 7 had first.
  EXPECT_EQ((a ^ b) & 0x80, 0x80);
}

TEST_F(HerculesTest, CrtcRegistersReadBackAndStartAddressMovesThePicture) {
  enter_graphics();
  m.io().write8(kCrtcIndex, 0x04);
  EXPECT_EQ(m.io().read8(kCrtcData), 0x5B);
  // Start address 45 words: line 0 begins 90 bytes on, where line 4 was.
  m.io().write8(kCrtcIndex, 0x0C);
  m.io().write8(kCrtcData, 0x00);
  m.io().write8(kCrtcIndex, 0x0D);
  m.io().write8(kCrtcData, 45);
  m.memory().write8(kB000 + 90, 0x80);
  m.video().render(picture);
  EXPECT_EQ(picture.at(0, 0), 0xFFFFFFu);
  EXPECT_EQ(picture.at(0, 4), 0x000000u);
}

}  // namespace
