// The client's direct access to the planes (services 2 and 11 with the plane
// selected by services 7 and 21) and to the screen state (service 22).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/screen_rig.h"

namespace host_test {
namespace {

class PlaneServicesTest : public ScreenRig, public ::testing::WithParamInterface<AdapterSetup> {};

// Fills the group at plane offset 4000 (line 100, column 0) straight in
// video memory, behind the host's back; returns the adapter colour it shows.
uint8_t poke_group_marker(Screen s) {
  switch (s) {
    case Screen::kCga:
      sys::poke8(sys::far_ptr(0xB800, 50 * 80), 0xFF);
      sys::poke8(sys::far_ptr(0xB800, 50 * 80 + 1), 0xFF);
      return 3;
    case Screen::kEga:
      sys::poke8(sys::far_ptr(0xA000, 4000), 0xFF);  // write mode 0, all planes: colour 15
      return 15;
    case Screen::kHercules: {
      const int line = hercules_line(100);
      for (int l : {line, line + 1}) {
        const uint16_t at = uint16_t((l & 3) * 0x2000 + (l >> 2) * 90 + 5);
        sys::poke8(sys::far_ptr(0xB000, at), 0xFF);
        sys::poke8(sys::far_ptr(0xB000, uint16_t(at + 1)), 0xFF);
      }
      return 1;
    }
  }
  return 0;
}

TEST_P(PlaneServicesTest, WritingTheByteThePlaneHoldsLeavesTheAdapterAlone) {
  const AdapterSetup& setup = GetParam();
  run_client(setup, [&](pc::Machine& m) {
    enter_graphics();
    const uint8_t marker = poke_group_marker(setup.screen);
    const pc::Picture marked = picture_of(m);
    ASSERT_TRUE(shows_group(marked, setup.screen, 4000, 0xFF, marker, marker));
    write_forme(4000, 0x00);
    write_couleur(4000, 0x30);
    EXPECT_TRUE(picture_of(m).pixels == marked.pixels);
    // A different byte is shown, and repaints the whole group.
    write_forme(4000, 0x81);
    EXPECT_TRUE(shows_group(picture_of(m), setup.screen, 4000, 0x81, 3, 0));
  });
}

// 0x9F: foreground MO5 colour 9, background 15. On CGA the rules turn them
// into adapter colours 2 (9 maps to 2) and alt_colour[3] = 1 (15 maps to 3,
// the current foreground's adapter colour).
TEST_P(PlaneServicesTest, ACouleurByteShowsItsTwoColours) {
  const AdapterSetup& setup = GetParam();
  run_client(setup, [&](pc::Machine& m) {
    enter_graphics();
    write_forme(2001, 0xF0);
    write_couleur(2001, 0x9F);
    EXPECT_EQ(read_forme(2001), 0xF0);
    EXPECT_EQ(read_couleur(2001), 0x9F);
    EXPECT_EQ(read_forme(2000), 0x00);
    EXPECT_EQ(read_couleur(2002), 0x30);
    const pc::Picture p = picture_of(m);
    switch (setup.screen) {
      case Screen::kEga:
        EXPECT_TRUE(shows_group(p, setup.screen, 2001, 0xF0, 9, 15));
        break;
      case Screen::kCga:
        EXPECT_TRUE(shows_group(p, setup.screen, 2001, 0xF0, 2, 1));
        EXPECT_EQ(host_record(m).cga_record[2001], 0x21);
        break;
      case Screen::kHercules:
        EXPECT_TRUE(shows_group(p, setup.screen, 2001, 0xF0, 1, 0));
        break;
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Adapters, PlaneServicesTest, ::testing::Values(kCga, kEga, kHercules),
                         test_support::CaseName());

class PlaneRig : public ScreenRig {};

TEST_F(PlaneRig, TheCouleurPlaneIsSelectedAtStartAndServices7And21Switch) {
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics();
    host::HostData& h = host_record_to_change(m);
    h.planes.forme[10] = 0x11;
    h.planes.couleur[10] = 0x22;
    sys::Regs r;
    r.si = 10;
    EXPECT_EQ(call_service(11, r).al(), 0x22);
    EXPECT_EQ(read_forme(10), 0x11);
    EXPECT_EQ(call_service(11, r).al(), 0x11) << "the forme plane stays selected";
    EXPECT_EQ(read_couleur(10), 0x22);
  });
}

// Offsets past the planes: a write is left out, a read gives 0.
TEST_F(PlaneRig, OffsetsBeyondThePlanesWriteNothingAndReadZero) {
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics();
    std::vector<uint8_t> before(sizeof(host::HostData));
    std::memcpy(before.data(), &host_record(m), before.size());
    const pc::Picture shown = picture_of(m);
    for (uint16_t offset : {8000, 8001, 0xFFFF}) {
      write_forme(offset, 0x77);
      write_couleur(offset, 0x77);
      EXPECT_EQ(read_forme(offset), 0) << offset;
      EXPECT_EQ(read_couleur(offset), 0) << offset;
    }
    // The last read selected the couleur plane again, as at the start.
    EXPECT_EQ(std::memcmp(before.data(), &host_record(m), before.size()), 0);
    EXPECT_TRUE(picture_of(m).pixels == shown.pixels);
  });
}

struct SelectorCase {
  uint16_t selector;
  uint16_t value;     // given to the exchange
  uint16_t stored;    // what the field then holds
  uint16_t returned;  // what the next exchange gives back
  std::function<uint16_t(const host::HostData&)> field;
};

// Byte values come back sign- or zero-extended, words whole; each is stored
// in its own field and nothing else changes.
TEST_F(PlaneRig, Service22ExchangesEachValue) {
  using H = const host::HostData&;
  const SelectorCase cases[] = {
      {0, 0x12FE, 0xFE, 0x00FE, [](H h) { return h.screen.pen_char; }},
      {2, 0x8001, 0x8001, 0x8001, [](H h) { return h.notes.octave; }},
      {3, 0x8002, 0x8002, 0x8002, [](H h) { return h.notes.fourth; }},
      {4, 0x8003, 0x8003, 0x8003, [](H h) { return h.notes.length; }},
      {5, 0x8004, 0x8004, 0x8004, [](H h) { return h.notes.tempo; }},
      {6, 0xFFF6, 0xFFF6, 0xFFF6, [](H h) { return uint16_t(h.screen.graphic_x); }},
      {7, 0x00C7, 0x00C7, 0x00C7, [](H h) { return h.screen.graphic_y; }},
      {8, 0x00FE, 0xFE, 0xFFFE, [](H h) { return uint8_t(h.screen.cursor_row); }},
      {9, 0x0107, 0x07, 0x0007, [](H h) { return uint8_t(h.screen.cursor_column); }},
      {10, 0x0003, 0x03, 0x0003, [](H h) { return h.screen.char_size; }},
      {11, 0x00F2, 0xF2, 0x00F2, [](H h) { return h.screen.attribute; }},
      {12, 0x00F0, 0xF0, 0xFFF0, [](H h) { return h.shell.pointer_flash_duration; }},
      {13, 0x0081, 0x81, 0x0081, [](H h) { return h.screen.collision; }},
  };
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics();
    for (const SelectorCase& c : cases) {
      SCOPED_TRACE("selector " + std::to_string(c.selector));
      const uint16_t start = c.field(host_record(m));
      std::vector<uint8_t> before(sizeof(host::HostData));
      std::memcpy(before.data(), &host_record(m), before.size());
      sys::Regs r;
      r.si = c.value;
      r.cx = c.selector;
      const bool signed_byte = c.selector == 8 || c.selector == 9 || c.selector == 12;
      EXPECT_EQ(call_service(22, r).si, signed_byte ? uint16_t(int16_t(int8_t(start))) : start);
      EXPECT_EQ(c.field(host_record(m)), c.stored);
      r.si = start;
      r.cx = c.selector;
      EXPECT_EQ(call_service(22, r).si, c.returned);
      EXPECT_EQ(std::memcmp(before.data(), &host_record(m), before.size()), 0);
    }
  });
}

// The flash duration is 9 when the client starts (the host's setting).
TEST_F(PlaneRig, Service22Selector12ReachesTheFlashDuration) {
  run_client(kEga, [&](pc::Machine& m) {
    sys::Regs r;
    r.si = 0xFFFC;
    r.cx = 12;
    EXPECT_EQ(call_service(22, r).si, 9);
    EXPECT_EQ(host_record(m).shell.pointer_flash_duration, 0xFC);
  });
}

}  // namespace
}  // namespace host_test
