// The 6845 CRT controller: its registers through the index and data ports of
// each adapter, and the cursor and start address the picture takes from it.
#include "pc/video/crtc6845.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "pc/machine.h"

namespace {

using pc::Crtc6845;

// Checks the CRT controller first as a bare object, then behind the ports of four adapters.
// Registers are reached in two steps, an index selected first and then data written or read, and
// the cursor is worked out from them on request. Its address is relative to the start address, and
// its visibility depends on the rule given to the constructor.
TEST(Crtc6845, CursorShapeFromStartAndEndRegisters) {
  struct Case {
    Crtc6845::CursorRule rule;
    uint8_t start, end;
    bool visible;
    uint8_t start_line, end_line;
  };
  // Under the 6845 rule bits 5 and 6 form a mode, and only 01 hides the cursor: 66h has bit 5 set
  // but mode 11, so it shows. Lines use the low five bits, so ECh ends at 12.
  const Case cases[] = {
      {Crtc6845::CursorRule::kMc6845, 0x06, 0x07, true, 6, 7},
      {Crtc6845::CursorRule::kMc6845, 0x20, 0x07, false, 0, 7},  // mode 01: no cursor
      {Crtc6845::CursorRule::kMc6845, 0x46, 0x07, true, 6, 7},   // blinking, shown steadily
      {Crtc6845::CursorRule::kMc6845, 0x66, 0x07, true, 6, 7},
      {Crtc6845::CursorRule::kMc6845, 0x0B, 0xEC, true, 11, 12},  // 5 bits of the end line
      {Crtc6845::CursorRule::kEga, 0x0B, 0x0C, true, 11, 12},
      {Crtc6845::CursorRule::kEga, 0x2B, 0x0C, false, 11, 12},  // bit 5: cursor off
      {Crtc6845::CursorRule::kEga, 0x0D, 0x0C, false, 13, 12},  // end above start
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.start) << " " << int(c.end));
    // Both rules run with the same register count, so the rule alone accounts for different
    // results.
    Crtc6845 crtc(Crtc6845::kEgaRegisters, c.rule);
    crtc.select(Crtc6845::kCursorStart);
    crtc.write(c.start);
    crtc.select(Crtc6845::kCursorEnd);
    crtc.write(c.end);
    const pc::TextCursor cursor = crtc.cursor();
    EXPECT_EQ(cursor.visible, c.visible);
    EXPECT_EQ(cursor.start_line, c.start_line);
    EXPECT_EQ(cursor.end_line, c.end_line);
  }
}

TEST(Crtc6845, CursorAddressCountsFromTheStartAddress) {
  Crtc6845 crtc;
  crtc.set_start_address(0x0800);
  crtc.set_cursor({true, 81, 6, 7});
  // The register holds an absolute location, 0800h + 81 = 0851h, split over two bytes.
  EXPECT_EQ(crtc.cursor_location(), 0x0851);
  EXPECT_EQ(crtc.get(Crtc6845::kCursorLocationHigh), 0x08);
  EXPECT_EQ(crtc.get(Crtc6845::kCursorLocationLow), 0x51);
  EXPECT_EQ(crtc.cursor().address, 81);
  // Moving the start leaves the stored location alone, so the relative address becomes 0851h -
  // 0850h = 1.
  crtc.set_start_address(0x0850);
  EXPECT_EQ(crtc.cursor().address, 1);
  crtc.set_cursor({false, 0, 3, 4});
  EXPECT_FALSE(crtc.cursor().visible);
  EXPECT_EQ(crtc.cursor().start_line, 3);
}

TEST(Crtc6845, RegistersPastTheLastTakeNoWrites) {
  Crtc6845 crtc;
  crtc.select(17);
  crtc.write(0x42);
  EXPECT_EQ(crtc.read(), 0x42);
  crtc.select(18);
  crtc.write(0x42);
  EXPECT_EQ(crtc.read(), 0xFF);
  // 21h and 1Fh is 1, so the index wraps to a valid register.
  crtc.select(0x21);  // five index bits
  EXPECT_EQ(crtc.selected(), 0x01);
}

TEST(Crtc6845, AdaptersDecodeTheirCrtcPorts) {
  struct Case {
    pc::AdapterKind kind;
    uint16_t index_port;
  };
  const Case cases[] = {{pc::AdapterKind::kCga, 0x3D4},
                        {pc::AdapterKind::kEga, 0x3D4},
                        {pc::AdapterKind::kVga, 0x3D4},
                        {pc::AdapterKind::kHercules, 0x3B4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(pc::adapter_name(c.kind));
    pc::Machine m({.adapter = c.kind});
    const auto data_port = uint16_t(c.index_port + 1);
    // The end line is above the start and no mode bits are set, so the cursor is visible under
    // either rule.
    m.io().write8(c.index_port, Crtc6845::kCursorStart);
    m.io().write8(data_port, 0x05);
    m.io().write8(c.index_port, Crtc6845::kCursorEnd);
    m.io().write8(data_port, 0x09);
    m.io().write8(c.index_port, Crtc6845::kCursorLocationHigh);
    m.io().write8(data_port, 0x01);
    m.io().write8(c.index_port, Crtc6845::kCursorLocationLow);
    m.io().write8(data_port, 0x40);
    const pc::TextCursor cursor = m.video().cursor();
    EXPECT_TRUE(cursor.visible);
    EXPECT_EQ(cursor.start_line, 5);
    EXPECT_EQ(cursor.end_line, 9);
    // The location bytes 01h and 40h give 0140h, which matches only while the start address is
    // zero.
    EXPECT_EQ(cursor.address, 0x0140);
    m.io().write8(c.index_port, Crtc6845::kCursorLocationLow);
    EXPECT_EQ(m.io().read8(data_port), 0x40);
  }
}

}  // namespace
