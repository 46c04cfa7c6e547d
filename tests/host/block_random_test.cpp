// Screen blocks from seeded random bytes and arguments: a draw changes
// nothing but the planes and video memory, a save nothing but its buffer,
// and a rectangle saved anywhere on the screen comes back as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "block_rig.h"
#include "regs_match.h"
#include "tests/support/case_name.h"

namespace host_test {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr int kRounds = 150;

// A column or row (`last` 40 or 25), a width or height: mostly one that lies
// on the screen, else one of the values at the edges of the byte's range.
uint8_t byte_argument(std::mt19937& random, uint8_t last) {
  static const uint8_t kEdges[] = {0, 1, 2, 24, 25, 26, 39, 40, 41, 127, 128, 254, 255};
  if (random() % 4 == 0) return kEdges[random() % std::size(kEdges)];
  return uint8_t(1 + random() % last);
}

uint16_t offset_argument(std::mt19937& random) {
  static const uint16_t kEdges[] = {0x0000, 0x0001, 0x8000, 0xFFE0, 0xFFF0, 0xFFF8, 0xFFFE, 0xFFFF};
  if (random() % 4 == 0) return kEdges[random() % std::size(kEdges)];
  return uint16_t(random());
}

class BlockRandomTest : public ScreenRig, public ::testing::WithParamInterface<AdapterSetup> {};

TEST_P(BlockRandomTest, RandomBlocksChangeNothingButThePlanesAndTheDisplay) {
  const AdapterSetup& setup = GetParam();
  run_client(setup, [&](pc::Machine& m) {
    enter_graphics();
    cursor_off();
    const uint16_t seg = block_segment();
    uint8_t* segment = m.memory().bytes() + linear(seg, 0);
    std::mt19937 random(13);
    for (int round = 0; round < kRounds; ++round) {
      for (uint32_t i = 0; i < 0x10000; ++i) segment[i] = uint8_t(random());
      const uint16_t si = offset_argument(random);
      // Mostly a width and height that fit the screen, so that the streams
      // are drawn far into the planes.
      if (random() % 4 != 0) {
        segment[uint16_t(si + 6)] = uint8_t(random() % 40);
        segment[uint16_t(si + 7)] = uint8_t(random() % 25);
      }
      const uint8_t bh = byte_argument(random, 40), bl = byte_argument(random, 25);
      const uint8_t ch = byte_argument(random, 40), cl = byte_argument(random, 25);
      SCOPED_TRACE("round " + std::to_string(round));
      const std::vector<uint8_t> before = memory_copy(m);
      draw_block(seg, si, bh, bl, ch, cl);
      EXPECT_TRUE(unchanged_outside(before, memory_copy(m), draw_spans(m, setup.screen)));
    }
  });
}

TEST_P(BlockRandomTest, RandomSavesWriteOnlyIntoTheirBuffer) {
  const AdapterSetup& setup = GetParam();
  run_client(setup, [&](pc::Machine& m) {
    enter_graphics();
    cursor_off();
    host::HostData& h = host_record_to_change(m);
    std::mt19937 random(17);
    for (uint16_t i = 0; i < 8000; ++i) {
      // Runs as well as literals.
      h.planes.forme[i] = uint8_t(random() % 3 == 0 ? 0 : random());
      h.planes.couleur[i] = uint8_t(random() % 3 == 0 ? 0x30 : random());
    }
    const uint16_t seg = block_segment();
    for (int round = 0; round < kRounds; ++round) {
      sys::Regs r = distinctive_registers(6, 0x00, sys::kInterruptFlag);
      r.ds = seg;
      r.si = offset_argument(random);
      r.di = random() % 2 == 0 ? uint16_t(r.si + random() % 0x4000) : offset_argument(random);
      r.bh() = byte_argument(random, 40);
      r.bl() = byte_argument(random, 25);
      r.ch() = byte_argument(random, 40);
      r.cl() = byte_argument(random, 25);
      SCOPED_TRACE("round " + std::to_string(round));
      const sys::Regs asked = r;
      const std::vector<uint8_t> before = memory_copy(m);
      sys::int86(0x61, r);
      sys::Regs want = asked;
      want.ax = r.ax;
      EXPECT_TRUE(same_registers(r, want));
      const uint32_t end = asked.di > asked.si ? linear(seg, asked.di) : linear(seg, asked.si);
      EXPECT_TRUE(unchanged_outside(before, memory_copy(m), {{linear(seg, asked.si), end}}));
      if (r.ax != 0) {
        EXPECT_LE(uint32_t{asked.si} + r.ax, asked.di);
      }
    }
  });
}

// Any rectangle on the screen, saved, the planes cleared, drawn at the
// same place: its bytes are back, and nothing around it is drawn.
TEST_P(BlockRandomTest, RandomRectanglesComeBackWhereTheyWereSaved) {
  const AdapterSetup& setup = GetParam();
  run_client(setup, [&](pc::Machine& m) {
    enter_graphics();
    cursor_off();
    host::HostData& h = host_record_to_change(m);
    const uint16_t seg = block_segment();
    std::mt19937 random(19);
    for (int round = 0; round < kRounds; ++round) {
      for (uint16_t i = 0; i < 8000; ++i) {
        h.planes.forme[i] = uint8_t(random() % 2 == 0 ? 0xAA : random());
        h.planes.couleur[i] = uint8_t(random() % 2 == 0 ? 0x9A : random());
      }
      const Bytes forme(h.planes.forme, h.planes.forme + 8000);
      const Bytes couleur(h.planes.couleur, h.planes.couleur + 8000);
      const int column = int(random() % 40), row = int(random() % 25);
      const int width = 1 + int(random() % (40 - column)), height = 1 + int(random() % (25 - row));
      SCOPED_TRACE("round " + std::to_string(round) + ": " + std::to_string(width) + " x " +
                   std::to_string(height) + " at column " + std::to_string(column + 1) + ", row " +
                   std::to_string(row + 1));
      ASSERT_GT(save_block(seg, 0, 0xFFFF, uint8_t(column + 1), uint8_t(row + 1), uint8_t(width),
                           uint8_t(height))
                    .ax,
                0);
      std::memset(h.planes.forme, 0x55, 8000);
      std::memset(h.planes.couleur, 0x55, 8000);
      draw_block(seg, 0, uint8_t(column + 1), uint8_t(row + 1), 255, 255);
      Bytes want_forme(8000, 0x55), want_couleur(8000, 0x55);
      for (int line = row * 8; line < (row + height) * 8; ++line) {
        for (int c = column; c < column + width; ++c) {
          want_forme[line * 40 + c] = forme[line * 40 + c];
          want_couleur[line * 40 + c] = couleur[line * 40 + c];
        }
      }
      ASSERT_EQ(Bytes(h.planes.forme, h.planes.forme + 8000), want_forme);
      ASSERT_EQ(Bytes(h.planes.couleur, h.planes.couleur + 8000), want_couleur);
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Adapters, BlockRandomTest, ::testing::Values(kCga, kEga, kHercules),
                         test_support::CaseName());

}  // namespace
}  // namespace host_test
