// The adapters' picture version, by which a front end tells a still picture
// without rendering it: whatever a program or the BIOS does that changes the
// picture moves it, and what only looks at the adapter does not.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "pc/video/picture.h"
#include "pc/video/video_adapter.h"

namespace {

// One way to change the picture. The test runs act on a fresh machine already in the given mode,
// so an entry can't rely on what another one did.
struct Change {
  std::string what;
  uint8_t mode;  // the BIOS mode it starts from
  std::function<void(pc::Machine&)> act;
};

struct Adapter {
  pc::AdapterKind kind;
  std::vector<Change> changes;
};

// The index goes to the port given and the value to the one after it. The base is 3D4h on the
// colour adapters and 3B4h on Hercules.
void crtc(pc::Machine& m, uint16_t port, uint8_t index, uint8_t value) {
  m.io().write8(port, index);
  m.io().write8(uint16_t(port + 1), value);
}

// Ways to change the picture of each adapter: plain-RAM video memory as a
// program writes it directly, the ports, and the BIOS's own calls.
std::vector<Adapter> adapters() {
  // Shared by CGA, EGA and VGA, so an entry here may use only what all three have: memory at
  // B8000h, the CRTC at 3D4h and the BIOS calls.
  const std::vector<Change> colour = {
      {"text memory", 3, [](pc::Machine& m) { m.memory().write8(0xB8000, 'A'); }},
      {"a text attribute", 3, [](pc::Machine& m) { m.memory().write8(0xB8001, 0x1E); }},
      {"mode 4 memory", 4, [](pc::Machine& m) { m.memory().write8(0xB8000 + 80 * 50, 0xFF); }},
      {"a BIOS pixel", 4, [](pc::Machine& m) { m.video().write_pixel(10, 10, 3, false); }},
      {"the BIOS's colour select", 4, [](pc::Machine& m) { m.video().set_colour_select(0x21); }},
      {"the display start", 3,
       [](pc::Machine& m) {
         // Byte 160 is the first cell of the second row, 80 columns of two bytes each. Moving the
         // start there brings the Z to the top left corner.
         m.memory().write8(0xB8000 + 160, 'Z');
         m.video().set_display_start(160);
       }},
      {"the CRTC's start address", 3,
       [](pc::Machine& m) {
         m.memory().write8(0xB8000 + 160, 'Z');
         // The CRTC counts in character cells, not bytes, so 80 here is the same place as byte
         // 160.
         crtc(m, 0x3D4, 0x0D, 80);
       }},
      {"the cursor", 3,
       [](pc::Machine& m) {
         // Changes a copy of the current cursor, so its shape stays and only its place moves.
         pc::TextCursor c = m.video().cursor();
         c.address = 500;
         m.video().set_cursor(c);
       }},
      {"the mode", 3, [](pc::Machine& m) { m.video().set_mode(4, true); }},
  };
  std::vector<Change> ega = colour;
  ega.push_back({"the planes", 0x0D, [](pc::Machine& m) { m.memory().write8(0xA0000, 0xFF); }});
  ega.push_back(
      {"a planar BIOS pixel", 0x0D, [](pc::Machine& m) { m.video().write_pixel(5, 5, 9, false); }});
  ega.push_back({"a block move in the planes", 0x0D, [](pc::Machine& m) {
                   m.memory().write8(0xA0000, 0xFF);
                   // The result is dropped; the call makes the copy follow a reading of the
                   // version, and not only the write before it.
                   m.video().picture_version();
                   // A row of mode 0Dh is 320 / 8 = 40 bytes, so offset 40 is directly below
                   // offset 0.
                   m.copy({0xA000, 40}, {0xA000, 0}, 1);
                 }});
  ega.push_back(
      {"a palette register", 3, [](pc::Machine& m) { m.video().set_palette_register(0, 0x3F); }});
  ega.push_back({"the attribute controller", 0x0D, [](pc::Machine& m) {
                   m.io().read8(0x3DA);  // the index comes first
                   // Port 3C0h takes index and data in turn. Index 00h has bit 5 clear, which
                   // turns the picture off while the palette is written, and 3Fh then goes to
                   // palette register 0.
                   m.io().write8(0x3C0, 0x00);
                   m.io().write8(0x3C0, 0x3F);
                   m.io().write8(0x3C0, 0x20);  // the picture on again
                 }});
  std::vector<Change> cga = colour;
  cga.push_back({"the colour select", 4, [](pc::Machine& m) { m.io().write8(0x3D9, 0x2F); }});
  // 2Ah sets the graphics bit and clears the 80-column bit, so the text memory is shown as pixels.
  cga.push_back({"the mode control", 3, [](pc::Machine& m) { m.io().write8(0x3D8, 0x2A); }});
  const std::vector<Change> hercules = {
      {"text memory", 7, [](pc::Machine& m) { m.memory().write8(0xB0000, 'A'); }},
      {"graphics memory", 7,
       [](pc::Machine& m) {
         // Hercules ignores the graphics bit of 3B8h until bit 0 of 3BFh allows it, so this write
         // must come first.
         m.io().write8(0x3BF, 0x01);
         m.io().write8(0x3B8, 0x0A);
         m.video().picture_version();
         m.memory().write8(0xB0000 + 0x100, 0xFF);
       }},
      {"the mode control", 7,
       [](pc::Machine& m) {
         m.io().write8(0x3BF, 0x01);
         m.io().write8(0x3B8, 0x0A);
       }},
      {"the CRTC's start address", 7,
       [](pc::Machine& m) {
         m.memory().write8(0xB0000 + 160, 'Z');
         crtc(m, 0x3B4, 0x0D, 80);
       }},
  };
  // VGA is held to the same list as EGA, planes and attribute controller included.
  return {{pc::AdapterKind::kCga, cga},
          {pc::AdapterKind::kEga, ega},
          {pc::AdapterKind::kVga, ega},
          {pc::AdapterKind::kHercules, hercules}};
}

TEST(PictureVersion, EveryChangeOfThePictureMovesIt) {
  for (const Adapter& a : adapters()) {
    for (const Change& c : a.changes) {
      SCOPED_TRACE(std::string(pc::adapter_name(a.kind)) + ": " + c.what);
      pc::Machine m{{.adapter = a.kind}};
      m.video().set_mode(c.mode, true);
      pc::Picture before, after;
      m.video().render(before);
      // Taken after the first render, so that only act and the second render come between the two
      // versions.
      const uint64_t version = m.video().picture_version();
      c.act(m);
      m.video().render(after);
      // The case is one that changes the picture, or it proves nothing.
      ASSERT_TRUE(before.width != after.width || before.pixels != after.pixels);
      // Only a difference is asked for; how far or which way the number moves is left open.
      EXPECT_NE(m.video().picture_version(), version);
    }
  }
}

TEST(PictureVersion, LookingAtTheAdapterAndTimePassingLeaveIt) {
  const struct {
    pc::AdapterKind kind;
    uint8_t mode;
    uint16_t status_port;
  } cases[] = {{pc::AdapterKind::kCga, 4, 0x3DA},
               {pc::AdapterKind::kEga, 0x0D, 0x3DA},
               {pc::AdapterKind::kVga, 3, 0x3DA},
               {pc::AdapterKind::kHercules, 7, 0x3BA}};
  for (const auto& c : cases) {
    SCOPED_TRACE(pc::adapter_name(c.kind));
    pc::Machine m{{.adapter = c.kind}};
    m.video().set_mode(c.mode, true);
    // Memory and a pixel are changed before the version is taken, so that from there on the
    // adapter is only looked at.
    m.memory().write8(0xB8000, 0x55);
    m.video().write_pixel(1, 1, 1, false);
    const uint64_t version = m.video().picture_version();
    EXPECT_EQ(m.video().picture_version(), version);
    pc::Picture p;
    m.video().render(p);
    // On EGA and VGA this read also resets the index and data order of port 3C0h, a change of
    // state that does not show in the picture.
    for (int i = 0; i < 8; ++i) m.io().read8(c.status_port);  // a program waiting for retrace
    // In EGA mode 0Dh a read loads the plane latches, which must not count as a change either.
    m.memory().read8(0xA0000);
    m.video().read_pixel(1, 1);
    m.wait_until(m.clock().now_ns() + pc::tick_time_ns(3));
    EXPECT_EQ(m.video().picture_version(), version);
  }
}

}  // namespace
