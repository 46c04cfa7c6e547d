// Save block (service 6): the bytes of the block, the buffer's bound, and
// rectangles and buffers outside what the screen and the segment hold.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "block_rig.h"
#include "regs_match.h"
#include "tests/support/case_name.h"

namespace host_test {
namespace {

using test_support::PrintTo;

using Bytes = std::vector<uint8_t>;

// The rectangle's forme bytes in block order (down each column, the columns
// from the left), its couleur bytes all `attribute`.
void plant(pc::Machine& m, int column, int row, int width, int height, const Bytes& forme,
           uint8_t attribute) {
  host::HostData& h = host_record_to_change(m);
  size_t i = 0;
  for (int c = 0; c < width; ++c) {
    for (int l = 0; l < 8 * height; ++l, ++i) {
      const uint16_t at = uint16_t((row - 1) * 320 + l * 40 + column - 1 + c);
      h.planes.forme[at] = forme[i];
      h.planes.couleur[at] = attribute;
    }
  }
}

// The whole block around its two streams.
Bytes block_of(int width, int height, const Bytes& forme_stream, const Bytes& couleur_stream) {
  const size_t length = forme_stream.size() + couleur_stream.size();
  Bytes b = {0x00, uint8_t(length >> 8), uint8_t(length),    0, 0,
             0,    uint8_t(width - 1),   uint8_t(height - 1)};
  b.insert(b.end(), forme_stream.begin(), forme_stream.end());
  b.insert(b.end(), couleur_stream.begin(), couleur_stream.end());
  b.insert(b.end(), {0xFF, 0, 0, 0, 0});
  return b;
}

Bytes repeated(size_t n, uint8_t value) {
  return Bytes(n, value);
}

Bytes counting(size_t n, uint8_t from = 0) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = uint8_t(from + i);
  return b;
}

Bytes joined(std::initializer_list<Bytes> parts) {
  Bytes b;
  for (const Bytes& p : parts) b.insert(b.end(), p.begin(), p.end());
  return b;
}

struct StreamCase {
  const char* name;
  int column, row, width, height;  // cells, from 1
  Bytes forme;                     // in block order
  uint8_t attribute;
  Bytes forme_stream;
  Bytes couleur_stream;
};

class BlockSaveTest : public ScreenRig, public ::testing::WithParamInterface<StreamCase> {};

constexpr uint16_t kAt = 0x0100;  // the buffer's offset in the block segment

TEST_P(BlockSaveTest, StreamsOfTheRectangle) {
  const StreamCase& c = GetParam();
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics();
    cursor_off();
    plant(m, c.column, c.row, c.width, c.height, c.forme, c.attribute);
    const uint16_t seg = block_segment();
    const Bytes want = block_of(c.width, c.height, c.forme_stream, c.couleur_stream);
    put_bytes(seg, kAt, repeated(want.size() + 16, 0xEE));
    const sys::Regs r = save_block(seg, kAt, 0xF000, uint8_t(c.column), uint8_t(c.row),
                                   uint8_t(c.width), uint8_t(c.height));
    EXPECT_EQ(r.ax, want.size());
    EXPECT_EQ(get_bytes(seg, kAt, want.size()), want);
    EXPECT_EQ(get_bytes(seg, uint16_t(kAt + want.size()), 16), repeated(16, 0xEE));
  });
}

// 0x70 is stored as F8, 0x9A as 0A, 0x8F as 07.
const StreamCase kStreamCases[] = {
    {"one_cell_of_zeros",
     1,
     1,
     1,
     1,
     repeated(8, 0x00),
     0x70,
     {0x08, 0x00, 0x00, 0x00},
     {0x08, 0xF8, 0x00, 0x00}},
    {"literal_of_eight",
     40,
     25,
     1,
     1,
     counting(8, 1),
     0x8F,
     {0x00, 0x08, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x00, 0x00},
     {0x08, 0x07, 0x00, 0x00}},
    {"run_then_the_last_byte",
     7,
     3,
     1,
     1,
     {0, 0, 0, 0, 0, 0, 0, 0x05},
     0x70,
     {0x07, 0x00, 0x01, 0x05, 0x00, 0x00},
     {0x08, 0xF8, 0x00, 0x00}},
    // 4 x 10 cells, 320 bytes: 300 of AA, then 20 of 00.
    {"runs_of_255_and_45",
     1,
     1,
     4,
     10,
     joined({repeated(300, 0xAA), repeated(20, 0x00)}),
     0x70,
     {0xFF, 0xAA, 0x2D, 0xAA, 0x14, 0x00, 0x00, 0x00},
     {0xFF, 0xF8, 0x41, 0xF8, 0x00, 0x00}},
    // 256 equal bytes: a run of 255 stops short of the last byte, which
    // closes the stream as a run of one.
    {"run_of_255_then_one",
     20,
     5,
     2,
     16,
     repeated(256, 0x3C),
     0x9A,
     {0xFF, 0x3C, 0x01, 0x3C, 0, 0},
     {0xFF, 0x0A, 0x01, 0x0A, 0x00, 0x00}},
    // The bottom of the first column and the top of the second are one run.
    {"run_across_a_column_boundary",
     3,
     2,
     2,
     1,
     {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x77, 0x77, 0x77, 0x20, 0x21, 0x22, 0x23, 0x24,
      0x25},
     0x9A,
     {0x00, 0x07, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x03, 0x77,
      0x00, 0x06, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x00, 0x00},
     {0x10, 0x0A, 0x00, 0x00}},
    // 272 bytes with no two equal in a row: a literal of 255, then one of
    // the 17 left that takes in the last byte.
    {"literal_of_255_then_17",
     30,
     2,
     2,
     17,
     counting(272),
     0x70,
     joined({{0x00, 0xFF}, counting(255), {0x00, 0x11}, counting(17, 0xFF), {0x00, 0x00}}),
     {0xFF, 0xF8, 0x11, 0xF8, 0x00, 0x00}},
};

INSTANTIATE_TEST_SUITE_P(Examples, BlockSaveTest, ::testing::ValuesIn(kStreamCases),
                         test_support::CaseName());

class BlockSaveRig : public ScreenRig {};

// The one-cell block of zeros on 0x70, exactly.
const Bytes kOneCell = {0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00,
                        0x00, 0x08, 0xF8, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00};

TEST_F(BlockSaveRig, TheOneCellBlockIs21Bytes) {
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics();
    cursor_off();
    plant(m, 1, 1, 1, 1, repeated(8, 0), 0x70);
    const uint16_t seg = block_segment();
    EXPECT_EQ(save_block(seg, 0, 0x100, 1, 1, 1, 1).ax, 21);
    EXPECT_EQ(get_bytes(seg, 0, 21), kOneCell);
  });
}

// A buffer one byte short, or shorter, gives 0; the bytes that fitted stay,
// in the order they were emitted (the length at offsets 1 and 2 comes last),
// and nothing else changes: no register but AX, no byte outside the buffer.
TEST_F(BlockSaveRig, ABufferTooSmallGivesZeroAndChangesNothingElse) {
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics();
    cursor_off();
    plant(m, 1, 1, 1, 1, repeated(8, 0), 0x70);
    const uint16_t seg = block_segment();
    Bytes emitted = kOneCell;
    emitted[2] = 0x00;
    for (uint16_t room : {0, 1, 7, 8, 12, 16, 17, 20, 21}) {
      SCOPED_TRACE("room " + std::to_string(room));
      put_bytes(seg, kAt, repeated(32, 0xEE));
      const std::vector<uint8_t> before = memory_copy(m);
      sys::Regs r = distinctive_registers(6, 0x00, sys::kInterruptFlag);
      r.ds = seg;
      r.si = kAt;
      r.di = uint16_t(kAt + room);
      r.bx = 0x0101;
      r.cx = 0x0101;
      sys::Regs want = r;
      want.ax = room >= 21 ? 21 : 0;
      sys::int86(0x61, r);
      EXPECT_TRUE(same_registers(r, want));
      const Bytes& written = room >= 21 ? kOneCell : emitted;
      EXPECT_EQ(get_bytes(seg, kAt, room), Bytes(written.begin(), written.begin() + room));
      EXPECT_TRUE(unchanged_outside(before, memory_copy(m),
                                    {{linear(seg, kAt), linear(seg, uint16_t(kAt + room))}}));
    }
  });
}

struct RefusedCase {
  const char* name;
  uint8_t bh, bl, ch, cl;
};

// No cell, or a top-left cell off the screen: 0, and nothing written.
TEST_F(BlockSaveRig, RectanglesWithoutACornerOnTheScreenAreRefused) {
  const RefusedCase cases[] = {
      {"bh_0", 0, 1, 1, 1},   {"bl_0", 1, 0, 1, 1},          {"bh_41", 41, 1, 1, 1},
      {"bl_26", 1, 26, 1, 1}, {"bh_bl_255", 255, 255, 1, 1}, {"ch_0", 1, 1, 0, 1},
      {"cl_0", 1, 1, 1, 0},   {"both_0", 5, 5, 0, 0},
  };
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics();
    cursor_off();
    const uint16_t seg = block_segment();
    for (const RefusedCase& c : cases) {
      SCOPED_TRACE(c.name);
      const std::vector<uint8_t> before = memory_copy(m);
      EXPECT_EQ(save_block(seg, 0, 0xFFFF, c.bh, c.bl, c.ch, c.cl).ax, 0);
      EXPECT_TRUE(unchanged_outside(before, memory_copy(m), {}));
    }
  });
}

struct ClippedCase {
  const char* name;
  uint8_t bh, bl, ch, cl;  // as asked
  uint8_t width, height;   // what lies on the screen
};

// A rectangle that runs past column 40 or row 25 gives the block of its part
// on the screen, exactly as a save of that part does.
TEST_F(BlockSaveRig, RectanglesPastTheEdgesAreClippedToTheScreen) {
  const ClippedCase cases[] = {
      {"ten_wide_at_35", 35, 3, 10, 2, 6, 2},   {"ch_255", 2, 1, 255, 1, 39, 1},
      {"cl_255_at_20", 4, 20, 1, 255, 1, 6},    {"corner_cell", 40, 25, 255, 255, 1, 1},
      {"whole_screen", 1, 1, 255, 255, 40, 25},
  };
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics();
    cursor_off();
    host::HostData& h = host_record_to_change(m);
    for (uint16_t i = 0; i < 8000; ++i) {
      h.planes.forme[i] = uint8_t(i * 7 / 3);
      h.planes.couleur[i] = uint8_t(i / 41);
    }
    const uint16_t seg = block_segment();
    for (const ClippedCase& c : cases) {
      SCOPED_TRACE(c.name);
      const uint16_t length = save_block(seg, 0, 0x8000, c.bh, c.bl, c.width, c.height).ax;
      ASSERT_GT(length, 0);
      const Bytes want = get_bytes(seg, 0, length);
      const std::vector<uint8_t> before = memory_copy(m);
      EXPECT_EQ(save_block(seg, 0x8000, 0xFFFF, c.bh, c.bl, c.ch, c.cl).ax, length);
      EXPECT_EQ(get_bytes(seg, 0x8000, length), want);
      EXPECT_TRUE(unchanged_outside(
          before, memory_copy(m), {{linear(seg, 0x8000), linear(seg, uint16_t(0x8000 + length))}}));
    }
  });
}

struct BufferCase {
  const char* name;
  uint16_t si, di;
  uint16_t result;
};

// The write position is compared with DI as an offset before every write:
// a buffer that would cross the end of the segment, or whose end is not above
// its start, takes no byte at or past DI, and never wraps to offset 0.
TEST_F(BlockSaveRig, TheBufferEndsAtDIAndNeverWrapsRoundTheSegment) {
  const BufferCase cases[] = {
      {"ends_at_ffff", 0xFFF0, 0xFFFF, 0},         {"room_for_21_at_the_top", 0xFFEA, 0xFFFF, 21},
      {"one_short_at_the_top", 0xFFEB, 0xFFFF, 0}, {"si_ffff", 0xFFFF, 0xFFFF, 0},
      {"di_below_si", 0x8000, 0x1000, 0},          {"di_0", 0x0010, 0x0000, 0},
  };
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics();
    cursor_off();
    plant(m, 1, 1, 1, 1, repeated(8, 0), 0x70);
    const uint16_t seg = block_segment();
    for (const BufferCase& c : cases) {
      SCOPED_TRACE(c.name);
      const std::vector<uint8_t> before = memory_copy(m);
      EXPECT_EQ(save_block(seg, c.si, c.di, 1, 1, 1, 1).ax, c.result);
      const uint32_t end = c.di > c.si ? linear(seg, c.di) : linear(seg, c.si);
      EXPECT_TRUE(unchanged_outside(before, memory_copy(m), {{linear(seg, c.si), end}}));
      if (c.result != 0) {
        EXPECT_EQ(get_bytes(seg, c.si, c.result), kOneCell);
      }
    }
  });
}

}  // namespace
}  // namespace host_test
