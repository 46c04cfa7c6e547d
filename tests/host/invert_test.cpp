// Services 14 and 33: groups and rectangles of cells inverted in the colours
// they show, which the couleur plane and `collision` keep.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "graphics_rig.h"
#include "tests/support/case_name.h"
#include "tests/support/text_rig.h"

namespace host_test {
namespace {

using test_support::PrintTo;

class InvertTest : public GraphicsRig, public ::testing::WithParamInterface<AdapterSetup> {};

void invert_group(uint16_t offset) {
  sys::Regs r;
  r.di = offset;
  call_service(14, r);
}

void invert_cells(uint8_t column, uint8_t row, uint8_t width, uint8_t height) {
  sys::Regs r;
  r.bh() = column;
  r.bl() = row;
  r.ch() = width;
  r.cl() = height;
  call_service(33, r);
}

// A group drawn with couleur 0x52 shows 5 on 2 on EGA and, through the
// CGA rules, 2 on 1 on CGA; inverted, it keeps them. EGA takes the
// nibbles as they are even when colour_map has changed since.
TEST_P(InvertTest, Service14InvertsOneGroupInItsOwnColours) {
  const AdapterSetup& setup = GetParam();
  run_graphics(setup, {}, [&](pc::Machine& m) {
    print({0x14});
    write_forme(1234, 0x0F);
    write_couleur(1234, 0x52);
    sys::Regs r;
    r.si = 5;
    r.cx = 9;
    call_service(1, r);
    exchange_state(13, 0x24);  // collision
    const pc::Picture before = picture_of(m);
    invert_group(1234);
    const host::HostData& h = host_record(m);
    EXPECT_EQ(h.planes.forme[1234], 0xF0);
    EXPECT_EQ(h.planes.couleur[1234], 0x52);
    EXPECT_EQ(take_collision(), 0x24);
    const pc::Picture after = picture_of(m);
    EXPECT_TRUE(setup.screen == Screen::kCga ? shows_group(after, setup.screen, 1234, 0xF0, 2, 1)
                                             : shows_group(after, setup.screen, 1234, 0xF0, 5, 2));
    for (const uint16_t neighbour : {1233, 1235, 1194, 1274}) {
      EXPECT_TRUE(shows_group(after, setup.screen, neighbour, 0x00, 3, 0)) << neighbour;
    }
    invert_group(1234);
    EXPECT_EQ(h.planes.forme[1234], 0x0F);
    EXPECT_TRUE(picture_of(m).pixels == before.pixels);
  });
}

// Every group of the screen inverted once, then back.
TEST_P(InvertTest, Service33OverTheWholeScreenTwiceRestoresIt) {
  const AdapterSetup& setup = GetParam();
  run_graphics(setup, {}, [&](pc::Machine& m) {
    print({0x14});
    print_text("Une ligne de texte");
    set_pen(6);
    draw_circle(160, 100, 70);
    const host::HostData& h = host_record(m);
    const std::vector<uint8_t> forme(h.planes.forme, h.planes.forme + 8000);
    const std::vector<uint8_t> couleur(h.planes.couleur, h.planes.couleur + 8000);
    const pc::Picture before = picture_of(m);
    invert_cells(1, 1, 40, 25);
    for (uint16_t at = 0; at < 8000; ++at) {
      ASSERT_EQ(h.planes.forme[at], uint8_t(~forme[at])) << at;
    }
    EXPECT_TRUE(std::equal(couleur.begin(), couleur.end(), h.planes.couleur));
    const pc::Picture inverted = picture_of(m);
    for (int y = 0; y < 200; y += 3) {
      for (int x = 0; x < 320; x += 5) {
        const uint32_t was = mo5_pixel(before, setup.screen, x, y);
        EXPECT_NE(mo5_pixel(inverted, setup.screen, x, y), was) << x << "," << y;
      }
    }
    invert_cells(1, 1, 40, 25);
    EXPECT_TRUE(std::equal(forme.begin(), forme.end(), h.planes.forme));
    EXPECT_TRUE(picture_of(m).pixels == before.pixels);
  });
}

INSTANTIATE_TEST_SUITE_P(Adapters, InvertTest, ::testing::Values(kEga, kCga, kHercules),
                         test_support::CaseName());

struct CellsCase {
  const char* name;
  uint8_t column, row, width, height;  // service 33's BH, BL, CH, CL
  int first_column, first_row;         // the cells inverted, 1-based
  int last_column, last_row;           // (none when last < first)
};

// Rows count from 1, as for service 30; a rectangle is cut to the grid.
const CellsCase kCells[] = {
    {"inside", 3, 2, 4, 2, 3, 2, 6, 3},
    {"one_cell_top_left", 1, 1, 1, 1, 1, 1, 1, 1},
    {"one_cell_bottom_right", 40, 25, 1, 1, 40, 25, 40, 25},
    {"over_the_bottom_right_corner", 38, 24, 5, 5, 38, 24, 40, 25},
    {"from_column_and_row_0", 0, 0, 2, 3, 1, 1, 1, 2},
    {"widest_and_highest", 1, 1, 255, 255, 1, 1, 40, 25},
    {"no_width", 5, 5, 0, 3, 1, 1, 0, 0},
    {"no_height", 5, 5, 3, 0, 1, 1, 0, 0},
    {"right_of_the_grid", 41, 1, 5, 5, 1, 1, 0, 0},
    {"below_the_grid", 1, 26, 5, 5, 1, 1, 0, 0},
    {"from_255", 255, 255, 255, 255, 1, 1, 0, 0},
};

class InvertCellsTest : public GraphicsRig, public ::testing::WithParamInterface<CellsCase> {};

TEST_P(InvertCellsTest, InvertsTheCellsOfTheRectangleOnTheScreen) {
  const CellsCase& c = GetParam();
  run_graphics(kEga, {}, [&](pc::Machine& m) {
    invert_cells(c.column, c.row, c.width, c.height);
    const host::HostData& h = host_record(m);
    for (uint16_t at = 0; at < 8000; ++at) {
      const int column = at % 40 + 1, row = at / 320 + 1;
      const bool inside = column >= c.first_column && column <= c.last_column &&
                          row >= c.first_row && row <= c.last_row;
      ASSERT_EQ(h.planes.forme[at], inside ? 0xFF : 0x00)
          << "column " << column << ", row " << row << " (offset " << at << ")";
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Rectangles, InvertCellsTest, ::testing::ValuesIn(kCells),
                         test_support::CaseName());

}  // namespace
}  // namespace host_test
