// The adapter routines seen from video memory and the picture: how a group
// and a pixel land on CGA, EGA and Hercules, the CGA colour record, the
// monochrome sets, and service 30's clearing of text cells.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/screen/adapters/adapter_ops.h"
#include "host/screen/planes/clear_cells.h"
#include "pc/video/rgbi_colours.h"
#include "tests/host/screen_machine.h"
#include "tests/support/case_name.h"

namespace host_test::direct {
namespace {

// CGA graphics memory holds even picture lines from B800:0000 and odd ones from B800:2000, 80
// bytes a line at two bits a pixel. One group of eight pixels is therefore two bytes, at twice its
// column.
const uint8_t* cga_memory(ScreenMachine& s) {
  return s.machine().memory().bytes() + 0xB8000;
}

// Mode 4 in the BIOS's palette 1 with intensity: black, light cyan, light
// magenta, white.
constexpr uint32_t kCgaPalette1[4] = {0x000000, 0x55FFFF, 0xFF55FF, 0xFFFFFF};

// The last two fields are the bytes the group must become. A forme bit picks fg or bg for one
// two-bit pixel, leftmost first: 0x81 with 1 on 2 gives pixels 1 2 2 2 and 2 2 2 1, that is 0x6A
// and 0xA9.
struct CgaGroupCase {
  uint8_t forme, fg, bg;
  uint16_t offset;
  uint16_t address;  // in B800
  uint8_t first, second;
};

TEST(CgaGroup, WritesThePatternIntoTheBankOfItsLineAndRecordsThePair) {
  const CgaGroupCase cases[] = {
      {0xF0, 3, 1, 0, 0x0000, 0xFF, 0x55},
      {0xF0, 3, 1, 40, 0x2000, 0xFF, 0x55},                   // line 1: the odd bank
      {0x0F, 2, 0, 81, 82, 0x00, 0xAA},                       // line 2, column 1
      {0x81, 1, 2, 7999, 0x2000 + 99 * 80 + 78, 0x6A, 0xA9},  // the last group
  };
  for (const CgaGroupCase& c : cases) {
    SCOPED_TRACE(c.offset);
    ScreenMachine s(kCga);
    s.run([&](host::HostData& h) { ops(h).draw_byte(c.forme, c.fg, c.bg, c.offset); });
    EXPECT_EQ(cga_memory(s)[c.address], c.first);
    EXPECT_EQ(cga_memory(s)[c.address + 1], c.second);
    // The record packs the pair with the foreground in the high nibble, so 3 on 1 is kept as 0x31.
    EXPECT_EQ(s.data().cga_record[c.offset], c.fg << 4 | c.bg);
    // Counts the lit bytes of both banks to catch a stray write elsewhere. A case byte that is
    // 0x00 cannot be told from the black screen, so the expected count leaves it out: the 0x0F
    // case expects one byte, not two.
    int written = 0;
    for (uint32_t i = 0; i < 0x4000; ++i) written += cga_memory(s)[i] != 0;
    EXPECT_EQ(written, (c.first != 0) + (c.second != 0));
    const pc::Picture p = s.picture();
    const int y = c.offset / 40;
    const int x0 = c.offset % 40 * 8;
    for (int i = 0; i < 8; ++i) {
      const uint8_t colour = (c.forme & (0x80 >> i)) ? c.fg : c.bg;
      EXPECT_EQ(p.at(x0 + i, y), kCgaPalette1[colour]) << "pixel " << i;
    }
  }
}

TEST(CgaGroup, OverlayShowsTheGroupButLeavesTheRecord) {
  ScreenMachine s(kCga);
  s.run([](host::HostData& h) {
    ops(h).draw_byte(0xF0, 3, 1, 0);
    // Eight pixels of colour 2 are 10 four times over in each byte, hence 0xAA twice.
    ops(h).draw_overlay_byte(0xFF, 2, 0, 0);
  });
  EXPECT_EQ(cga_memory(s)[0], 0xAA);
  EXPECT_EQ(cga_memory(s)[1], 0xAA);
  EXPECT_EQ(s.data().cga_record[0], 0x31);
  // Taken away in the recorded colours, the group is as it was.
  s.run([](host::HostData& h) {
    // The record gives back only the colours; the forme byte 0xF0 has to be supplied by the
    // caller. This works only because the overlay left the pair 0x31 in place.
    const uint8_t pair = h.cga_record[0];
    ops(h).draw_overlay_byte(0xF0, uint8_t(pair >> 4), uint8_t(pair & 15), 0);
  });
  EXPECT_EQ(cga_memory(s)[0], 0xFF);
  EXPECT_EQ(cga_memory(s)[1], 0x55);
}

TEST(CgaGroup, MonochromeShowsThreeOnZeroWhateverTheColours) {
  ScreenMachine s(kCga, /*monochrome=*/true);
  // 0xAA alternates set and clear pixels, which become 3 0 3 0, or 11001100 = 0xCC, in each byte.
  // The record takes the pair shown, 0x30, and not the 2 on 1 that was asked for.
  s.run([](host::HostData& h) { ops(h).draw_byte(0xAA, 2, 1, 0); });
  EXPECT_EQ(cga_memory(s)[0], 0xCC);
  EXPECT_EQ(cga_memory(s)[1], 0xCC);
  EXPECT_EQ(s.data().cga_record[0], 0x30);
  s.run([](host::HostData& h) { ops(h).draw_overlay_byte(0x0F, 1, 2, 40); });
  EXPECT_EQ(cga_memory(s)[0x2000], 0x00);
  EXPECT_EQ(cga_memory(s)[0x2001], 0xFF);
  EXPECT_EQ(s.data().cga_record[40], 0x00);  // an overlay records nothing
}

TEST(CgaGroup, ColoursAboveThreeUseTheirLowBitsAndStayInTheGroup) {
  ScreenMachine s(kCga);
  s.run([](host::HostData& h) { ops(h).draw_byte(0xF0, 7, 5, 41); });
  EXPECT_EQ(cga_memory(s)[0x2002], 0xFF);
  EXPECT_EQ(cga_memory(s)[0x2003], 0x55);
  EXPECT_EQ(cga_memory(s)[0x2001], 0x00);
  EXPECT_EQ(cga_memory(s)[0x2004], 0x00);
  EXPECT_EQ(s.data().cga_record[41], 0x31);
}

TEST(CgaPixel, GoesThroughTheBiosAndInvertsWithFF) {
  ScreenMachine s(kCga);
  s.run([](host::HostData& h) {
    ops(h).plot_pixel(5, 1, 2);
    ops(h).plot_pixel(6, 1, 1);
    // 0xFF is an order to invert, not a colour: it flips both bits of the pixel drawn just before,
    // so 1 becomes 2.
    ops(h).plot_pixel(6, 1, 0xFF);
  });
  EXPECT_EQ(s.shown(5, 1), 2);
  EXPECT_EQ(s.shown(6, 1), 2);  // 1 XOR 3
  EXPECT_EQ(s.shown(4, 1), 0);
  EXPECT_EQ(s.shown(5, 0), 0);
  EXPECT_EQ(s.data().cga_record[40], 0x00);  // pixels record nothing
}

// Every pair of sixteen colours, with a forme byte that mixes both.
TEST(EgaGroup, EveryColourPairShowsForegroundOnOnesAndBackgroundOnZeros) {
  ScreenMachine s(kEga);
  s.run([](host::HostData& h) {
    for (uint16_t fg = 0; fg < 16; ++fg) {
      for (uint16_t bg = 0; bg < 16; ++bg) {
        // Each foreground has its own even line (80 groups apart) and each background its own
        // column, so the 256 groups never overlap and one machine serves for all pairs.
        ops(h).draw_byte(0xA6, uint8_t(fg), uint8_t(bg), uint16_t(fg * 40 * 2 + bg));
      }
    }
  });
  for (int fg = 0; fg < 16; ++fg) {
    for (int bg = 0; bg < 16; ++bg) {
      for (int i = 0; i < 8; ++i) {
        const int expected = (0xA6 & (0x80 >> i)) ? fg : bg;
        ASSERT_EQ(s.shown(bg * 8 + i, fg * 2), expected) << "fg " << fg << " bg " << bg;
      }
    }
  }
}

TEST(EgaGroup, Group41ShowsBackgroundThenForegroundOnLine1) {
  ScreenMachine s(kEga);
  s.run([](host::HostData& h) { ops(h).draw_byte(0x0F, 4, 1, 41); });
  const pc::Picture p = s.picture();
  for (int x = 0; x < 24; ++x) {
    // 0x0F has its clear bits first: pixels 8 to 11 take background 1, pixels 12 to 15 foreground
    // 4, and the neighbouring groups stay 0.
    const int expected = x >= 8 && x < 12 ? 1 : x >= 12 && x < 16 ? 4 : 0;
    EXPECT_EQ(s.shown(x, 1), expected) << x;
    EXPECT_EQ(p.at(x, 1), pc::kRgbiColours[expected]) << x;
    EXPECT_EQ(s.shown(x, 0), 0);
    EXPECT_EQ(s.shown(x, 2), 0);
  }
}

TEST(EgaGroup, LeavesTheRegistersAsEveryRoutineExpectsThem) {
  ScreenMachine s(kEga);
  // Runs a group, an inversion and a clear before looking, since a register left changed would
  // only show up in the next routine's drawing.
  s.run([](host::HostData& h) {
    ops(h).draw_byte(0x3C, 9, 6, 100);
    ops(h).plot_pixel(1, 1, 0xFF);
    ops(h).clear_cells(2, 2, 1, 1);
  });
  const pc::EgaPlanes& planes = static_cast<pc::EgaAdapter&>(s.machine().video()).planes();
  // The resting state is all four planes writable, all eight bits open, write mode 0, no rotation
  // or logical function, and set/reset off, so that a plain byte write stores the processor's data
  // unchanged.
  EXPECT_EQ(planes.map_mask(), 0x0F);
  EXPECT_EQ(planes.register_value(pc::EgaPlanes::kGcBitMask), 0xFF);
  EXPECT_EQ(planes.register_value(pc::EgaPlanes::kGcMode) & 3, 0);
  EXPECT_EQ(planes.register_value(pc::EgaPlanes::kGcDataRotate), 0);
  EXPECT_EQ(planes.register_value(pc::EgaPlanes::kGcEnableSetReset) & 0x0F, 0);
}

TEST(EgaGroup, MonochromeShowsSevenOnZero) {
  ScreenMachine s(kEga, /*monochrome=*/true);
  s.run([](host::HostData& h) {
    ops(h).draw_byte(0xF0, 4, 1, 0);
    ops(h).draw_overlay_byte(0x0F, 2, 9, 1);
  });
  for (int x = 0; x < 16; ++x) {
    // The group's set pixels are 0 to 3 and the overlay's 12 to 15. Both must show 7, though they
    // were asked for in colours 4 and 2.
    const bool one = x < 4 || x >= 12;
    EXPECT_EQ(s.shown(x, 0), one ? 7 : 0) << x;
  }
}

TEST(EgaPixel, SetsOnePixelOrInvertsItsColourNumber) {
  for (uint8_t c = 0; c < 16; ++c) {
    SCOPED_TRACE(int(c));
    ScreenMachine s(kEga);
    s.run([&](host::HostData& h) {
      // A forme byte of 0 shows background alone, which gives the inversion a known colour to
      // start from. With c = 5, pixel 9 must become 5 XOR 15 = 10 while pixels 8 and 10 stay 5.
      ops(h).draw_byte(0x00, 0, c, 1);  // pixels 8..15 of line 0 in colour c
      ops(h).plot_pixel(9, 0, 0xFF);
      ops(h).plot_pixel(3, 5, c);
    });
    EXPECT_EQ(s.shown(9, 0), c ^ 15);
    EXPECT_EQ(s.shown(8, 0), c);
    EXPECT_EQ(s.shown(10, 0), c);
    EXPECT_EQ(s.shown(3, 5), c);
    EXPECT_EQ(s.shown(2, 5), 0);
    EXPECT_EQ(s.shown(4, 5), 0);
  }
}

TEST(HerculesGroup, DrawsOnTheLinesOfItsEmulatedLine) {
  struct Case {
    uint16_t offset;
    std::vector<int> lines;  // Hercules lines that show it
    int byte;                // first of its two bytes on the line
  };
  const Case cases[] = {{0, {24, 25}, 5}, {40, {26}, 5}, {7999, {323}, 83}, {81, {27, 28}, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    ScreenMachine s(kHercules);
    // Both colours are 0, yet the set bits must light: Hercules draws the forme byte and ignores
    // the pair.
    s.run([&](host::HostData& h) { ops(h).draw_byte(0xC5, 0, 0, c.offset); });
    const uint8_t* mem = s.machine().memory().bytes() + 0xB0000;
    int lit_bytes = 0;
    for (uint32_t i = 0; i < 0x8000; ++i) lit_bytes += mem[i] != 0;
    EXPECT_EQ(lit_bytes, int(2 * c.lines.size()));
    for (int line : c.lines) {
      const uint32_t start = uint32_t(line % 4) * 0x2000 + uint32_t(line / 4) * 90;
      EXPECT_EQ(mem[start + c.byte], 0xF0) << line;  // 1100 0101 doubled
      EXPECT_EQ(mem[start + c.byte + 1], 0x33) << line;
    }
    const pc::Picture p = s.picture();
    for (int line : c.lines) {
      EXPECT_EQ(p.at(8 * c.byte, line), 0xFFFFFFu);
      EXPECT_EQ(p.at(8 * c.byte + 4, line), 0x000000u);
    }
  }
}

TEST(HerculesPixel, LightsBothHerculesPixelsInAnyColourAndInvertsWithFF) {
  ScreenMachine s(kHercules);
  s.run([](host::HostData& h) { ops(h).plot_pixel(5, 3, 0); });
  for (int px = 48; px < 54; ++px) {
    EXPECT_EQ(s.hercules_pixel(px, 29), px == 50 || px == 51) << px;
    EXPECT_EQ(s.hercules_pixel(px, 28), 0);
    EXPECT_EQ(s.hercules_pixel(px, 30), 0);
  }
  s.run([](host::HostData& h) {
    ops(h).plot_pixel(4, 2, 9);     // even line: Hercules lines 27 and 28
    ops(h).plot_pixel(5, 3, 0xFF);  // off again
    // Inverting a dark pixel lights it. This is the last point of the screen, at Hercules pixels
    // 678 and 679.
    ops(h).plot_pixel(319, 199, 0xFF);
  });
  EXPECT_EQ(s.shown(4, 2), 1);
  EXPECT_EQ(s.shown(5, 3), 0);
  EXPECT_EQ(s.shown(319, 199), 1);
  EXPECT_EQ(s.hercules_pixel(679, 323), 1);
}

// Every adapter: offsets and points beyond the screen change nothing.
class EveryAdapter : public ::testing::TestWithParam<Adapter> {};

TEST_P(EveryAdapter, OffsetsAndPointsBeyondTheScreenChangeNothing) {
  ScreenMachine s(GetParam());
  const std::vector<uint8_t> before = s.video_memory();
  s.run([](host::HostData& h) {
    // 8000 is the first offset past 200 lines of 40 groups. On CGA it would still fall inside the
    // bank, in bytes that are not displayed, so memory is compared and not the picture.
    for (const uint16_t offset : {uint16_t(8000), uint16_t(8040), uint16_t(0xFFFF)}) {
      ops(h).draw_byte(0xFF, 3, 1, offset);
      ops(h).draw_overlay_byte(0xFF, 3, 1, offset);
    }
    // Without a check on x, 320 would run on into the start of the next line.
    ops(h).plot_pixel(320, 0, 3);
    ops(h).plot_pixel(0, 200, 0xFF);
    ops(h).plot_pixel(0xFFFF, 0xFFFF, 0xFF);
  });
  EXPECT_EQ(s.video_memory(), before);
  for (const uint8_t entry : s.data().cga_record) ASSERT_EQ(entry, 0);
}

struct Fill {
  uint8_t attribute, mapped_fg, mapped_bg;
};

// Plants a forme pattern that varies from group to group and draws it as 1 on 2, while couleur
// holds 0x5A. The planes and the adapter thus disagree on purpose, and a test can tell which of
// them a clear has changed.
void fill_screen(host::HostData& h) {
  for (uint16_t i = 0; i < host::kPlaneSize; ++i) {
    h.planes.forme[i] = uint8_t(i * 7 + 1);
    h.planes.couleur[i] = 0x5A;
    ops(h).draw_byte(h.planes.forme[i], 1, 2, i);
  }
}

TEST_P(EveryAdapter, ClearingEveryCellClearsTheScreenToTheBackground) {
  ScreenMachine s(GetParam());
  s.run([](host::HostData& h) {
    fill_screen(h);
    // The attribute and the mapped pair differ so that their uses can be told apart: couleur must
    // take 0x12, while the CGA record takes 0x23 and the screen shows 3.
    h.screen.attribute = 0x12;
    h.screen.mapped_fg = 2;
    h.screen.mapped_bg = 3;
    sys::Regs r;
    // BH and BL are the first column and row, counted from 1; CH and CL are the width and height
    // in cells.
    r.bh() = 1;
    r.bl() = 1;
    r.ch() = 40;
    r.cl() = 25;
    host::service_clear_cells(r);
  });
  for (uint16_t i = 0; i < host::kPlaneSize; ++i) {
    ASSERT_EQ(s.data().planes.forme[i], 0) << i;
    ASSERT_EQ(s.data().planes.couleur[i], 0x12) << i;
    if (GetParam().kind == host::kCga) {
      ASSERT_EQ(s.data().cga_record[i], 0x23) << i;
    }
  }
  const int background = GetParam().kind == host::kHercules ? 0 : 3;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) ASSERT_EQ(s.shown(x, y), background) << x << "," << y;
  }
}

// Cells (column 3..4, row 2): pixel lines 8..15, groups 2 and 3; and a
// rectangle running off the grid, cut at its edges.
TEST_P(EveryAdapter, ClearingCellsTouchesOnlyThoseOnTheScreen) {
  struct Case {
    uint8_t column, row, width, height;
    int first_group, last_group, first_line, last_line;
  };
  const Case cases[] = {
      {3, 2, 2, 1, 2, 3, 8, 15}, {39, 25, 5, 3, 38, 39, 192, 199}, {0, 0, 2, 2, 0, 0, 0, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.column));
    ScreenMachine s(GetParam());
    std::vector<uint8_t> forme;
    s.run([&](host::HostData& h) {
      fill_screen(h);
      // Copied after the fill and before the clear, as the reference for every group outside the
      // rectangle.
      forme.assign(h.planes.forme, h.planes.forme + host::kPlaneSize);
      h.screen.mapped_fg = 3;
      h.screen.mapped_bg = 0;
      ops(h).clear_cells(c.column, c.row, c.width, c.height);
    });
    for (int y = 0; y < 200; ++y) {
      for (int g = 0; g < 40; ++g) {
        const auto i = uint16_t(y * 40 + g);
        const bool inside =
            g >= c.first_group && g <= c.last_group && y >= c.first_line && y <= c.last_line;
        ASSERT_EQ(s.data().planes.forme[i], inside ? 0 : forme[i]) << g << "," << y;
        ASSERT_EQ(s.data().planes.couleur[i], inside ? 0x30 : 0x5A) << g << "," << y;
        for (int b = 0; b < 8; ++b) {
          const int lit = (forme[i] >> (7 - b)) & 1;
          // Outside the rectangle the screen must still show the fill's 1 on 2, not the colours in
          // couleur. Hercules has no colours, so there the forme bit itself is expected.
          const int before = GetParam().kind == host::kHercules ? lit : lit ? 1 : 2;
          ASSERT_EQ(s.shown(g * 8 + b, y), inside ? 0 : before) << g << "," << y;
        }
      }
    }
  }
}

TEST_P(EveryAdapter, BeforeAnAdapterIsChosenOnlyThePlanesChange) {
  ScreenMachine s(GetParam(), ScreenMachine::Unchosen{});
  const std::vector<uint8_t> before = s.video_memory();
  s.run([](host::HostData& h) {
    EXPECT_FALSE(host::adapter_chosen(h.backend));
    h.planes.forme[0] = 0xFF;
    h.screen.attribute = 0x47;
    // The operations can be called before a choice is made, but these three must leave video
    // memory and the record alone. Only the clear below has an effect, on the planes.
    ops(h).draw_byte(0xFF, 3, 1, 0);
    ops(h).draw_overlay_byte(0xFF, 3, 1, 0);
    ops(h).plot_pixel(0, 0, 3);
    ops(h).clear_cells(1, 1, 1, 1);
  });
  EXPECT_EQ(s.video_memory(), before);
  EXPECT_EQ(s.data().planes.forme[0], 0);
  EXPECT_EQ(s.data().planes.couleur[0], 0x47);
  EXPECT_EQ(s.data().planes.couleur[7 * 40], 0x47);
  EXPECT_EQ(s.data().planes.couleur[8 * 40], 0x00);
  EXPECT_EQ(s.data().cga_record[0], 0);
}

// Runs each EveryAdapter test once for each entry of kAdapters. The expectations single out
// Hercules, and CGA for its record; an adapter of another kind is expected to show the colour
// numbers as given.
INSTANTIATE_TEST_SUITE_P(Adapters, EveryAdapter, ::testing::ValuesIn(kAdapters),
                         test_support::CaseName());

}  // namespace
}  // namespace host_test::direct
