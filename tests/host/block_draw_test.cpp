// Draw block (service 13): where a saved block lands, clipped to the screen
// and to the window of CH x CL cells, what the adapters show of it, and
// blocks that run into the end of the client's segment.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "block_rig.h"
#include "host/blocks/draw_block.h"
#include "screen_machine.h"
#include "tests/support/case_name.h"

namespace host_test {
namespace {

using test_support::PrintTo;

using Bytes = std::vector<uint8_t>;

// A block of 10 x 3 cells saved from column 3, row 6, whose bytes all differ
// from the background's: odd forme bytes on forme 0x00, couleur bytes that
// are never 0x00.
constexpr int kWidth = 10;
constexpr int kHeight = 3;
constexpr int kSourceColumn = 3;
constexpr int kSourceRow = 6;

uint8_t source_forme(int c, int l) {
  return uint8_t((c * 29 + l * 6) * 2 + 1);
}
uint8_t source_couleur(int c, int l) {
  return uint8_t(0x11 + c * 16 + l % 15);
}

void background(host::HostData& h) {
  for (uint16_t i = 0; i < 8000; ++i) {
    h.planes.forme[i] = 0x00;
    h.planes.couleur[i] = 0x00;
  }
}

struct Planes {
  Bytes forme = Bytes(8000, 0x00);
  Bytes couleur = Bytes(8000, 0x00);
};

// Where each block byte goes, cell by cell: block column c and line l land
// on column BH - 1 + c and pixel line (BL - 1) x 8 + l when c < CH and
// l < 8 x CL, and only if that place is on the screen.
Planes drawn(int bh, int bl, int ch, int cl) {
  Planes p;
  for (int c = 0; c < kWidth && c < ch; ++c) {
    for (int l = 0; l < 8 * kHeight && l < 8 * cl; ++l) {
      const int column = bh - 1 + c;
      const int line = (bl - 1) * 8 + l;
      if (column < 0 || column >= 40 || line < 0 || line >= 200) continue;
      p.forme[line * 40 + column] = source_forme(c, l);
      p.couleur[line * 40 + column] = source_couleur(c, l);
    }
  }
  return p;
}

struct PlaceCase {
  const char* name;
  uint8_t bh, bl, ch, cl;
};

class BlockPlaceTest : public ScreenRig, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(BlockPlaceTest, TheBlockLandsClippedToTheScreenAndTheWindow) {
  const PlaceCase& c = GetParam();
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics();
    cursor_off();
    host::HostData& h = host_record_to_change(m);
    background(h);
    for (int col = 0; col < kWidth; ++col) {
      for (int l = 0; l < 8 * kHeight; ++l) {
        const int at = ((kSourceRow - 1) * 8 + l) * 40 + kSourceColumn - 1 + col;
        h.planes.forme[at] = source_forme(col, l);
        h.planes.couleur[at] = source_couleur(col, l);
      }
    }
    const uint16_t seg = block_segment();
    ASSERT_GT(save_block(seg, 0, 0x1000, kSourceColumn, kSourceRow, kWidth, kHeight).ax, 0);
    background(h);
    const std::vector<uint8_t> before = memory_copy(m);
    draw_block(seg, 0, c.bh, c.bl, c.ch, c.cl);
    const Planes want = drawn(c.bh, c.bl, c.ch, c.cl);
    EXPECT_EQ(Bytes(h.planes.forme, h.planes.forme + 8000), want.forme);
    EXPECT_EQ(Bytes(h.planes.couleur, h.planes.couleur + 8000), want.couleur);
    EXPECT_TRUE(unchanged_outside(before, memory_copy(m), draw_spans(m, Screen::kEga)));
  });
}

// BH or BL = 0 puts the block's first column or row just off the screen:
// the rest is drawn.
const PlaceCase kPlaceCases[] = {
    {"at_its_place", 3, 6, 40, 25},
    {"ten_wide_at_column_35", 35, 6, 40, 25},
    {"smaller_cl", 3, 6, 40, 1},
    {"smaller_ch_and_cl", 12, 2, 4, 2},
    {"window_of_255", 3, 6, 255, 255},
    {"on_the_last_two_rows", 5, 24, 40, 25},
    {"in_the_bottom_right_cell", 40, 25, 255, 255},
    {"bh_0", 0, 6, 40, 25},
    {"bl_0", 3, 0, 40, 25},
    {"bh_and_bl_0", 0, 0, 255, 255},
    {"ch_0", 3, 6, 0, 25},
    {"cl_0", 3, 6, 40, 0},
    {"bh_41", 41, 6, 40, 25},
    {"bl_26", 3, 26, 40, 25},
    {"bh_and_bl_255", 255, 255, 255, 255},
};

INSTANTIATE_TEST_SUITE_P(Places, BlockPlaceTest, ::testing::ValuesIn(kPlaceCases),
                         test_support::CaseName());

// The adapter colours a couleur byte is shown in: colour_map of both MO5
// colours; on CGA two different colours that map to one take the
// foreground's alt_colour.
std::pair<uint8_t, uint8_t> shown_colours(const host::HostData& h, bool cga, uint8_t attribute) {
  const uint8_t fg_colour = attribute >> 4;
  const uint8_t bg_colour = attribute & 0x0F;
  uint8_t fg = h.screen.colour_map[fg_colour];
  const uint8_t bg = h.screen.colour_map[bg_colour];
  if (cga && fg == bg && fg_colour != bg_colour) fg = h.screen.alt_colour[fg];
  return {fg, bg};
}

::testing::AssertionResult shows_planes(pc::Machine& m, Screen screen) {
  const host::HostData& h = host_record(m);
  const pc::Picture p = picture_of(m);
  for (uint16_t at = 0; at < 8000; ++at) {
    const auto [fg, bg] = shown_colours(h, screen == Screen::kCga, h.planes.couleur[at]);
    auto shown = shows_group(p, screen, at, h.planes.forme[at], fg, bg);
    if (!shown) return shown;
    if (screen == Screen::kCga && h.cga_record[at] != uint8_t(fg << 4 | bg)) {
      return ::testing::AssertionFailure() << "CGA colour record of group " << at;
    }
  }
  return ::testing::AssertionSuccess();
}

class BlockPictureTest : public ScreenRig, public ::testing::WithParamInterface<AdapterSetup> {};

// Every group of the screen different, in every pair of colours.
TEST_P(BlockPictureTest, AFullScreenBlockDrawnShowsWhatThePlanesHold) {
  const AdapterSetup& setup = GetParam();
  run_client(setup, [&](pc::Machine& m) {
    enter_graphics();
    cursor_off();
    host::HostData& h = host_record_to_change(m);
    std::mt19937 random(61);
    for (uint16_t i = 0; i < 8000; ++i) {
      h.planes.forme[i] = uint8_t(random());
      h.planes.couleur[i] = uint8_t(random());
    }
    const Bytes forme(h.planes.forme, h.planes.forme + 8000);
    const Bytes couleur(h.planes.couleur, h.planes.couleur + 8000);
    const uint16_t seg = block_segment();
    ASSERT_GT(save_block(seg, 0, 0xFFFF, 1, 1, 40, 25).ax, 0);
    sys::Regs clear;
    clear.bx = 0x0101;
    clear.cx = 0x2819;
    call_service(30, clear);
    ASSERT_EQ(h.planes.forme[4000], 0x00);
    draw_block(seg, 0, 1, 1, 40, 25);
    EXPECT_EQ(Bytes(h.planes.forme, h.planes.forme + 8000), forme);
    EXPECT_EQ(Bytes(h.planes.couleur, h.planes.couleur + 8000), couleur);
    EXPECT_TRUE(shows_planes(m, setup.screen));
  });
}

// Foreground 9 on background 10, saved, the screen cleared, and drawn back at
// its place and elsewhere.
TEST_P(BlockPictureTest, Attribute9ASurvivesASaveAndADraw) {
  const AdapterSetup& setup = GetParam();
  run_client(setup, [&](pc::Machine& m) {
    enter_graphics();
    cursor_off();
    for (int l = 0; l < 8; ++l) {
      write_forme(cell_offset(4, 4, l), uint8_t(0xC3 ^ l));
      write_couleur(cell_offset(4, 4, l), 0x9A);
    }
    const uint16_t seg = block_segment();
    ASSERT_EQ(save_block(seg, 0, 0x100, 5, 5, 1, 1).ax, 8 + 12 + 4 + 5);
    sys::Regs clear;
    clear.bx = 0x0101;
    clear.cx = 0x2819;
    call_service(30, clear);
    draw_block(seg, 0, 5, 5, 1, 1);
    draw_block(seg, 0, 21, 10, 1, 1);
    for (const int column : {4, 20}) {
      const int row = column == 4 ? 4 : 9;
      for (int l = 0; l < 8; ++l) {
        EXPECT_EQ(read_forme(cell_offset(column, row, l)), uint8_t(0xC3 ^ l));
        EXPECT_EQ(read_couleur(cell_offset(column, row, l)), 0x9A);
      }
    }
    EXPECT_TRUE(shows_planes(m, setup.screen));
  });
}

INSTANTIATE_TEST_SUITE_P(Adapters, BlockPictureTest,
                         ::testing::Values(kCga, kEga, kVga, kVgaAsCga, kHercules),
                         test_support::CaseName());

class BlockCursorTest : public ScreenRig {};

// The cursor stands on the bottom line of cell (1, 1) after service 10; a
// block drawn over that cell leaves it shown over the new group in the new
// colours, and taking it away shows the group the block drew.
TEST_F(BlockCursorTest, TheCursorIsHiddenWhileTheBlockIsDrawn) {
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics();
    const uint16_t seg = block_segment();
    put_bytes(seg, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0x08, 0x3C, 0x00, 0x00, 0x08, 0x0A, 0x00, 0x00});
    const uint16_t cursor = cell_offset(0, 0, 7);
    draw_block(seg, 0, 1, 1, 1, 1);
    EXPECT_TRUE(shows_group(picture_of(m), Screen::kEga, cursor, 0xFF, 9, 10));
    cursor_off();
    EXPECT_TRUE(shows_group(picture_of(m), Screen::kEga, cursor, 0x3C, 9, 10));
  });
}

class BlockWideTest : public ScreenRig {};

// A block 72 cells wide and 25 high, whose forme stream covers its whole
// walk: its columns after the first start a line lower, so that their last
// lines would fall past the forme plane. They are not written there: with an
// empty couleur stream the couleur plane is left as it was, and with a full
// one nothing beyond the couleur plane changes either.
TEST_F(BlockWideTest, ABlockWiderThanTheScreenStaysInsideThePlanes) {
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics();
    cursor_off();
    host::HostData& h = host_record_to_change(m);
    const uint16_t seg = block_segment();
    for (const bool couleur_items : {false, true}) {
      SCOPED_TRACE(couleur_items ? "full couleur stream" : "empty couleur stream");
      background(h);
      Bytes block = {0, 0, 0, 0, 0, 0, 71, 24};
      for (int i = 0; i < 57; ++i) block.insert(block.end(), {0xFF, 0x11});
      block.insert(block.end(), {0x00, 0x00});
      for (int i = 0; couleur_items && i < 57; ++i) block.insert(block.end(), {0xFF, 0x0A});
      block.insert(block.end(), {0x00, 0x00, 0xFF, 0, 0, 0, 0});
      put_bytes(seg, 0, block);
      const std::vector<uint8_t> before = memory_copy(m);
      draw_block(seg, 0, 1, 1, 255, 255);
      const uint32_t forme = record_address(m, h.planes.forme);
      std::vector<Span> may_change = {{forme, forme + 8000}, {0xA0000, 0xC0000}};
      if (couleur_items) may_change = draw_spans(m, Screen::kEga);
      EXPECT_TRUE(unchanged_outside(before, memory_copy(m), may_change));
      for (int line = 0; line < 200; ++line) EXPECT_EQ(h.planes.forme[line * 40], 0x11) << line;
    }
  });
}

class BlockSegmentEndTest : public ScreenRig {};

// A block that reaches offset FFFFh ends there: the literal's bytes up to the
// segment's end are drawn, and neither offset 0 of the segment (where the
// offset would wrap) nor the byte 64 KiB on is read for the rest.
TEST_F(BlockSegmentEndTest, ABlockEndsAtTheEndOfTheSegment) {
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics();
    cursor_off();
    host::HostData& h = host_record_to_change(m);
    background(h);
    const uint16_t seg = block_segment();
    put_bytes(seg, 0xFFF0,
              {0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x08, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66});
    put_bytes(seg, 0x0000, {0x77, 0x88, 0x00, 0x00, 0x08, 0x70, 0x00, 0x00});
    put_bytes(uint16_t(seg + 0x1000), 0x0000, {0x99, 0xAA, 0x00, 0x00, 0x08, 0x70, 0x00, 0x00});
    draw_block(seg, 0xFFF0, 1, 1, 1, 1);
    Bytes want(8000, 0x00);
    for (int l = 0; l < 6; ++l) want[l * 40] = uint8_t(0x11 * (l + 1));
    EXPECT_EQ(Bytes(h.planes.forme, h.planes.forme + 8000), want);
    EXPECT_EQ(Bytes(h.planes.couleur, h.planes.couleur + 8000), Bytes(8000, 0x00));
  });
}

struct EarlyEndCase {
  const char* name;
  int16_t column;
  uint8_t max_columns;
  uint32_t read;  // bytes of the block read
};

// A block of 10 x 1 cells with one run of 8 per column in each stream: the
// forme stream is read to its end marker, the couleur stream only up to the
// item that finishes the last column drawn.
TEST(BlockEarlyEnd, TheCouleurPassEndsWithTheLastVisibleColumn) {
  const EarlyEndCase cases[] = {
      {"all_ten_columns", 0, 40, 8 + 22 + 20},
      {"six_at_column_35", 34, 40, 8 + 22 + 12},
      {"three_in_the_window", 0, 3, 8 + 22 + 6},
      {"none_at_column_41", 40, 40, 8},
  };
  Bytes block = {0, 0, 0, 0, 0, 0, kWidth - 1, 0};
  for (int c = 0; c < kWidth; ++c) block.insert(block.end(), {0x08, uint8_t(0x80 + c)});
  block.insert(block.end(), {0x00, 0x00});
  for (int c = 0; c < kWidth; ++c) block.insert(block.end(), {0x08, uint8_t(0x40 + c)});
  block.insert(block.end(), {0x00, 0x00, 0xFF, 0, 0, 0, 0});
  for (const EarlyEndCase& c : cases) {
    SCOPED_TRACE(c.name);
    direct::ScreenMachine screen(direct::kEga);
    screen.run([&](host::HostData& h) {
      put_bytes(0x3000, 0, block);
      const uint32_t read =
          host::draw_block(h, sys::far_ptr(0x3000, 0), {c.column, 0, c.max_columns, 25});
      EXPECT_EQ(read, c.read);
    });
  }
}

// Blocks that no save makes leave no forme byte they wrote unshown: one
// whose couleur stream ends before the places of its forme stream, and one
// that ends, at the end of the segment, in its forme stream. The groups
// show other forme bytes before (not their complements, which would show
// in the same two colours).
class BlockShownTest : public ScreenRig, public ::testing::WithParamInterface<AdapterSetup> {};

TEST_P(BlockShownTest, FormeBytesBeyondTheCouleurStreamAreShown) {
  run_client(GetParam(), [&](pc::Machine& m) {
    enter_graphics();
    cursor_off();
    for (int l = 0; l < 8; ++l) write_forme(cell_offset(4, 2, l), 0x3C);
    const uint16_t seg = block_segment();
    // One cell: eight forme bytes 0xF0, two couleur bytes.
    put_bytes(seg, 0, {0,    0,    8,    0,    0,    0,    0, 0, 0x08, 0xF0, 0x00,
                       0x00, 0x02, 0x1A, 0x00, 0x00, 0xFF, 0, 0, 0,    0});
    draw_block(seg, 0, 5, 3, 255, 255);
    const host::HostData& h = host_record(m);
    for (int l = 0; l < 8; ++l) EXPECT_EQ(h.planes.forme[cell_offset(4, 2, l)], 0xF0);
    EXPECT_EQ(picture_mismatch(picture_of(m), h), "");
  });
}

TEST_P(BlockShownTest, FormeBytesOfABlockEndingInItsFormeStreamAreShown) {
  run_client(GetParam(), [&](pc::Machine& m) {
    enter_graphics();
    cursor_off();
    for (int l = 0; l < 6; ++l) write_forme(uint16_t(l * 40), 0x0F);
    const uint16_t seg = block_segment();
    put_bytes(seg, 0xFFF0,
              {0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x08, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66});
    draw_block(seg, 0xFFF0, 1, 1, 1, 1);
    const host::HostData& h = host_record(m);
    EXPECT_EQ(h.planes.forme[5 * 40], 0x66);
    EXPECT_EQ(picture_mismatch(picture_of(m), h), "");
  });
}

INSTANTIATE_TEST_SUITE_P(Adapters, BlockShownTest, ::testing::Values(kEga, kCga, kHercules),
                         test_support::CaseName());

}  // namespace
}  // namespace host_test
