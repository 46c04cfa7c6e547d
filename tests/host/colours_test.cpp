// The colour tables and the current colours (services 1, 3, 4, 8 and 22
// selector 1), and the foreground and background rules that keep CGA's four
// colours apart.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "regs_match.h"
#include "tests/support/case_name.h"
#include "tests/support/screen_rig.h"

namespace host_test {
namespace {

class ColoursTest : public ScreenRig {};

struct RefusedCase {
  uint8_t service;
  uint16_t si;
  uint16_t cx;
};

// Only an index that names no entry is refused; nothing changes then, and
// every register but SI comes back as it was.
TEST_F(ColoursTest, OutOfRangeIndexesAreRefusedWithFFFF) {
  const RefusedCase cases[] = {
      {1, 16, 0x0005},     {1, 0xFFFF, 0x0005}, {8, 16, 0x0001},
      {8, 0x8000, 0x0001}, {22, 0x1234, 14},    {22, 0x1234, 0xFFFF},
  };
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics();
    for (const RefusedCase& c : cases) {
      SCOPED_TRACE("service " + std::to_string(c.service) + " SI " + std::to_string(c.si) + " CX " +
                   std::to_string(c.cx));
      std::vector<uint8_t> before(sizeof(host::HostData));
      std::memcpy(before.data(), &host_record(m), before.size());
      sys::Regs r = distinctive_registers(c.service, 0x00, sys::kInterruptFlag);
      r.si = c.si;
      r.cx = c.cx;
      sys::Regs want = r;
      want.si = 0xFFFF;
      sys::int86(0x61, r);
      EXPECT_TRUE(same_registers(r, want));
      EXPECT_EQ(std::memcmp(before.data(), &host_record(m), before.size()), 0);
    }
  });
}

struct ExchangeCase {
  uint8_t service;
  uint16_t index;
  uint8_t previous;  // what the host starts with (after service 10 on EGA)
};

TEST_F(ColoursTest, Services1And8ReturnThePreviousEntry) {
  const ExchangeCase cases[] = {
      {1, 0, 0}, {1, 3, 3}, {1, 15, 15}, {8, 0, 2}, {8, 1, 3}, {8, 2, 0}, {8, 3, 1},
  };
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics();
    for (const ExchangeCase& c : cases) {
      SCOPED_TRACE("service " + std::to_string(c.service) + " index " + std::to_string(c.index));
      sys::Regs r;
      r.si = c.index;
      r.cx = 0xAB07;  // only the low byte is the new entry
      EXPECT_EQ(call_service(c.service, r).si, c.previous);
      const host::ScreenState& s = host_record(m).screen;
      EXPECT_EQ(c.service == 1 ? s.colour_map[c.index] : s.alt_colour[c.index], 0x07);
      r.si = c.index;
      r.cx = 0x0009;
      EXPECT_EQ(call_service(c.service, r).si, 0x07);
    }
  });
}

// A changed colour_map entry is used by the next drawing; what the adapter
// shows already stays as it is.
TEST_F(ColoursTest, Service1ChangesLaterDrawingOnly) {
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics();
    write_forme(4000, 0xFF);  // drawn in MO5 colour 3, from the couleur byte 0x30
    sys::Regs r;
    r.si = 3;
    r.cx = 5;
    EXPECT_EQ(call_service(1, r).si, 3);
    EXPECT_TRUE(shows_group(picture_of(m), Screen::kEga, 4000, 0xFF, 3, 0));
    write_forme(4100, 0xF0);
    EXPECT_TRUE(shows_group(picture_of(m), Screen::kEga, 4100, 0xF0, 5, 0));
  });
}

struct RuleCase {
  uint8_t fg, bg;
  uint8_t cga_fg, cga_bg;  // the adapter colours CGA chooses from the default colours 3 on 0
};

// colour_map on CGA is 0, 2, 1, 3 repeated; alt_colour is 2, 3, 0, 1.
constexpr RuleCase kRuleCases[] = {
    {1, 5, 2, 0},  // both map to 2: the background takes alt_colour[2]
    {4, 2, 2, 1},  // 4 maps to 0, the old background: the foreground takes alt_colour[0]
    {0, 0, 0, 0},  // the old background as foreground, the new foreground as background
    {3, 3, 3, 3},  // the background is the new foreground colour: mapped_fg
    {0, 3, 0, 3}, {9, 1, 2, 0}, {7, 12, 3, 0},
};

class ColourRulesTest : public ScreenRig, public ::testing::WithParamInterface<AdapterSetup> {};

// Service 3 from the default colours: the state, the couleur plane, the CGA
// colour record and the picture all take the chosen colours.
TEST_P(ColourRulesTest, Service3ChoosesAdapterColoursByTheRules) {
  const AdapterSetup& setup = GetParam();
  run_client(setup, [&](pc::Machine& m) {
    for (const RuleCase& c : kRuleCases) {
      SCOPED_TRACE("fg " + std::to_string(c.fg) + " bg " + std::to_string(c.bg));
      enter_graphics();
      write_forme(5000, 0xC3);
      sys::Regs r;
      r.si = c.fg;
      r.cx = c.bg;
      r.al() = 0xFF;
      call_service(3, r);
      const host::HostData& h = host_record(m);
      const uint8_t fg = setup.screen == Screen::kCga ? c.cga_fg : c.fg;
      const uint8_t bg = setup.screen == Screen::kCga ? c.cga_bg : c.bg;
      EXPECT_EQ(h.screen.mapped_fg, fg);
      EXPECT_EQ(h.screen.mapped_bg, bg);
      EXPECT_EQ(h.screen.pen, int8_t(fg));
      EXPECT_EQ(h.screen.attribute, c.fg << 4 | c.bg);
      EXPECT_EQ(h.screen.fg_colour, c.fg);
      EXPECT_EQ(h.screen.bg_colour, c.bg);
      EXPECT_EQ(read_couleur(5000), c.fg << 4 | c.bg);
      EXPECT_EQ(read_couleur(17), c.fg << 4 | c.bg);
      if (setup.screen == Screen::kCga) {
        EXPECT_EQ(h.cga_record[5000], fg << 4 | bg);
        EXPECT_EQ(h.cga_record[7999], fg << 4 | bg);
      }
      const pc::Picture p = picture_of(m);
      if (setup.screen != Screen::kHercules) {
        EXPECT_TRUE(shows_group(p, setup.screen, 5000, 0xC3, fg, bg));
        EXPECT_TRUE(shows_group(p, setup.screen, 6000, 0x00, fg, bg));
      }
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Adapters, ColourRulesTest, ::testing::Values(kCga, kEga, kVgaAsCga),
                         test_support::CaseName());

// A text window of rows 10..14, as the position sequences make one: the
// window's groups take the new colours with their pixels, the rest of the
// screen keeps its own.
class RecolourTest : public ScreenRig, public ::testing::WithParamInterface<AdapterSetup> {};

TEST_P(RecolourTest, Service3RecoloursTheTextWindowOnly) {
  const AdapterSetup& setup = GetParam();
  run_client(setup, [&](pc::Machine& m) {
    enter_graphics();
    const uint16_t inside[] = {3200, 3839, 4000, 4799};
    const uint16_t outside[] = {0, 3199, 4800, 7999};
    for (uint16_t o : inside) write_forme(o, 0xA5);
    for (uint16_t o : outside) write_forme(o, 0x5A);
    host::ScreenState& s = host_record_to_change(m).screen;
    s.text_window_top = 10;
    s.text_window_bottom = 14;
    s.text_window_start = 3200;
    s.text_window_end = 4800;
    const uint8_t border = m.video().border();
    if (setup.screen == Screen::kHercules) {
      // Bytes the host did not draw, in a group of the window (offset 4000,
      // line 100): a redraw would put the group's own pixels back.
      const int line = hercules_line(100);
      sys::poke8(sys::far_ptr(0xB000, uint16_t((line & 3) * 0x2000 + (line >> 2) * 90 + 5)), 0x3C);
    }
    std::vector<uint8_t> hercules_before(0x8000);
    std::memcpy(hercules_before.data(), m.memory().bytes() + 0xB0000, hercules_before.size());

    sys::Regs r;
    r.si = 9;
    r.cx = 1;
    r.al() = 4;  // an EGA border in MO5 colour 4
    call_service(3, r);

    const host::HostData& h = host_record(m);
    for (int o = 0; o < 8000; ++o) {
      const bool in = o >= 3200 && o < 4800;
      if (h.planes.couleur[o] != (in ? 0x91 : 0x30)) {
        ADD_FAILURE() << "couleur byte " << o << " is " << int(h.planes.couleur[o]);
        break;
      }
    }
    for (uint16_t o : inside) EXPECT_EQ(read_forme(o), 0xA5) << o;
    const pc::Picture p = picture_of(m);
    switch (setup.screen) {
      case Screen::kHercules:
        EXPECT_EQ(std::memcmp(hercules_before.data(), m.memory().bytes() + 0xB0000,
                              hercules_before.size()),
                  0)
            << "Hercules video memory is not touched";
        EXPECT_EQ(m.video().border(), border);
        break;
      case Screen::kCga:
        // 9 maps to 2; 1 maps to 2 as well and becomes alt_colour[2] = 0.
        for (uint16_t o : inside) EXPECT_TRUE(shows_group(p, setup.screen, o, 0xA5, 2, 0));
        EXPECT_EQ(h.cga_record[3200], 0x20);
        EXPECT_EQ(h.cga_record[3199], 0x30);
        EXPECT_EQ(m.video().border(), border);
        break;
      case Screen::kEga:
        for (uint16_t o : inside) EXPECT_TRUE(shows_group(p, setup.screen, o, 0xA5, 9, 1));
        EXPECT_EQ(m.video().border(), 0x01) << "the EGA value of MO5 colour 4";
        break;
    }
    for (uint16_t o : outside) EXPECT_TRUE(shows_group(p, setup.screen, o, 0x5A, 3, 0));

    // A negative border leaves the border alone.
    r = sys::Regs{};
    r.si = 2;
    r.cx = 0;
    r.al() = 0x80;
    call_service(3, r);
    if (setup.screen == Screen::kEga) {
      EXPECT_EQ(m.video().border(), 0x01);
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Adapters, RecolourTest, ::testing::Values(kCga, kEga, kHercules),
                         test_support::CaseName());

struct PenCase {
  uint16_t si;
  int8_t ega_pen;
  int8_t cga_pen;
};

// Selector 1 of service 22: points in a colour, exclusive-or, or background.
TEST_F(ColoursTest, Service22Selector1SetsTheGraphicsPen) {
  const PenCase cases[] = {
      {5, 5, 2},         {0x0080, -128, -128}, {0xFFFF, -1, -1},  // background colour 0
      {0xFFF0, -16, -4},  // background colour 15, on CGA adapter colour 3
      {0xFFFA, -6, -3},   // background colour 5
  };
  for (const AdapterSetup& setup : {kEga, kCga}) {
    SCOPED_TRACE(setup.name);
    run_client(setup, [&](pc::Machine& m) {
      enter_graphics();
      int8_t previous = 3;
      for (const PenCase& c : cases) {
        SCOPED_TRACE(c.si);
        sys::Regs r;
        r.si = c.si;
        r.cx = 1;
        EXPECT_EQ(call_service(22, r).si, uint16_t(int16_t(previous)));
        const host::ScreenState& s = host_record(m).screen;
        EXPECT_EQ(s.pen, setup.screen == Screen::kCga ? c.cga_pen : c.ega_pen);
        EXPECT_EQ(s.fg_colour, int8_t(uint8_t(c.si)));
        EXPECT_EQ(s.attribute, 0x30) << "characters keep their colours";
        EXPECT_EQ(s.mapped_fg, 3);
        previous = int8_t(uint8_t(c.si));
      }
    });
  }
}

}  // namespace
}  // namespace host_test
