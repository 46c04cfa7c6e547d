// DOS's memory arena: MCB chains, first fit, splitting and merging, and the
// error codes of functions 48h, 49h and 4Ah.
#include <gtest/gtest.h>

#include "dos_fixture.h"
#include "pc/core/memory.h"
#include "pc/dos/dos_error.h"
#include "pc/dos/memory_arena.h"

namespace {

using pc::dos::MemoryArena;
using Block = MemoryArena::Block;

// Paragraph numbers, not byte addresses. The arena's first MCB sits at kFirst, so the first
// block's memory starts one paragraph later, at 1001h. kEnd is exclusive: after formatting, the
// single block holds 1100h - 1000h - 1 = FFh paragraphs.
constexpr uint16_t kFirst = 0x1000;
constexpr uint16_t kEnd = 0x1100;  // 0xFF paragraphs of blocks with their MCBs
constexpr uint16_t kOwnerA = 0x0500;
constexpr uint16_t kOwnerB = 0x0600;

// Each test gets its own memory with a freshly formatted arena. The tests act through the arena's
// calls, then check the resulting chain with blocks() or look at raw MCB bytes with mcb_byte().
class ArenaTest : public ::testing::Test {
 protected:
  ArenaTest() : arena(memory, kFirst, kEnd) { arena.format(); }

  // Uses EXPECT because the ASSERT macros cannot be used in a function that returns a value. A
  // failed allocation therefore marks the test failed but still hands back its segment.
  uint16_t allocate(uint16_t paragraphs, uint16_t owner = kOwnerA) {
    const MemoryArena::Result r = arena.allocate(paragraphs, owner);
    EXPECT_EQ(r.error, 0);
    return r.segment;
  }
  // Checks that the chain is intact on each use, so tests that damage it on purpose call
  // arena.walk() directly.
  std::vector<Block> blocks() {
    const MemoryArena::Walk w = arena.walk();
    EXPECT_TRUE(w.intact);
    return w.blocks;
  }
  // The MCB is the paragraph just before its block: for block 1001h, offset 0 is linear address
  // 10000h. The result is a reference, so tests can also corrupt the chain through it.
  uint8_t& mcb_byte(uint16_t block_segment, uint16_t offset) {
    return memory.bytes()[((block_segment - 1u) << 4) + offset];
  }

  // Must stay declared before arena: members are built in declaration order, and arena's
  // constructor is given this memory.
  pc::Memory memory;
  MemoryArena arena;
};

TEST_F(ArenaTest, FormatLeavesOneFreeLastBlock) {
  EXPECT_EQ(blocks(), (std::vector<Block>{{kFirst + 1, 0, kEnd - kFirst - 1}}));
  EXPECT_EQ(mcb_byte(kFirst + 1, 0), 'Z');
}

TEST_F(ArenaTest, AllocationSplitsTheFirstBlockThatFits) {
  const uint16_t a = allocate(0x10);
  const uint16_t b = allocate(0x20, kOwnerB);
  EXPECT_EQ(a, kFirst + 1);
  EXPECT_EQ(b, a + 0x10 + 1);
  // Each allocation costs its size plus one paragraph for the next MCB. With a at 1001h, b is at
  // 1012h and the free rest at 1033h, with CDh paragraphs left up to kEnd.
  EXPECT_EQ(blocks(), (std::vector<Block>{{a, kOwnerA, 0x10},
                                          {b, kOwnerB, 0x20},
                                          {uint16_t(b + 0x21), 0, uint16_t(kEnd - (b + 0x21))}}));
  EXPECT_EQ(mcb_byte(a, 0), 'M');
  EXPECT_EQ(mcb_byte(b, 0), 'M');
  EXPECT_EQ(mcb_byte(b + 0x21, 0), 'Z');

  // A freed hole is reused when the request fits it.
  ASSERT_EQ(arena.release(a), 0);
  EXPECT_EQ(allocate(0x08), a);
}

TEST_F(ArenaTest, AnExactFitIsNotSplit) {
  const uint16_t a = allocate(0x10);
  allocate(0x10);
  ASSERT_EQ(arena.release(a), 0);
  EXPECT_EQ(allocate(0x10), a);
  // The reused hole, the second block and the free tail. A split would have added a fourth entry.
  EXPECT_EQ(blocks().size(), 3u);
}

TEST_F(ArenaTest, FailureReportsTheLargestFreeBlock) {
  const uint16_t total = kEnd - kFirst - 1;
  const uint16_t a = allocate(0x30);
  allocate(0x10);
  ASSERT_EQ(arena.release(a), 0);
  // Each allocated block also costs an MCB: FFh - 31h - 11h = BDh paragraphs remain in the tail.
  const uint16_t tail = total - 0x30 - 1 - 0x10 - 1;
  struct Case {
    uint16_t request;
    uint16_t error;
    uint16_t segment;
  };
  // The hole of 30h comes first, the tail is larger.
  for (const Case c :
       {Case{0x30, 0, a}, Case{uint16_t(tail + 1), pc::dos::kErrorNotEnoughMemory, 0}}) {
    const MemoryArena::Result r = arena.allocate(c.request, kOwnerB);
    EXPECT_EQ(r.error, c.error) << c.request;
    EXPECT_EQ(r.segment, c.segment) << c.request;
    if (c.error != 0) {
      EXPECT_EQ(r.paragraphs, tail);
    } else {
      // Gives the hole back, so that the next case and the final check see the same layout again.
      ASSERT_EQ(arena.release(r.segment), 0);
    }
  }
  EXPECT_EQ(arena.largest_free().paragraphs, tail);
}

TEST_F(ArenaTest, NeighboursFreedSeparatelyMergeWhenAllocating) {
  const uint16_t a = allocate(0x10);
  const uint16_t b = allocate(0x10);
  allocate(0x10);
  ASSERT_EQ(arena.release(a), 0);
  ASSERT_EQ(arena.release(b), 0);
  // Release alone does not merge, as in DOS.
  EXPECT_EQ(blocks().size(), 4u);
  // 10h + 10h + the MCB between them.
  EXPECT_EQ(allocate(0x21), a);
  EXPECT_EQ(blocks().size(), 3u);
}

TEST_F(ArenaTest, ShrinkingLeavesAFreeBlockBehind) {
  const uint16_t a = allocate(0x40);
  const uint16_t b = allocate(0x10, kOwnerB);
  const MemoryArena::Result r = arena.resize(a, 0x10, kOwnerA);
  ASSERT_EQ(r.error, 0);
  EXPECT_EQ(blocks()[0], (Block{a, kOwnerA, 0x10}));
  // The new free block pays for its own MCB out of the 30h paragraphs given up, which leaves 2Fh.
  EXPECT_EQ(blocks()[1], (Block{uint16_t(a + 0x11), 0, 0x40 - 0x10 - 1}));
  EXPECT_EQ(blocks()[2].segment, b);
}

TEST_F(ArenaTest, GrowingTakesTheFreeSpaceThatFollows) {
  const uint16_t a = allocate(0x10);
  const uint16_t b = allocate(0x10);
  const uint16_t c = allocate(0x10, kOwnerB);
  ASSERT_EQ(arena.release(b), 0);
  ASSERT_EQ(arena.resize(a, 0x18, kOwnerA).error, 0);
  EXPECT_EQ(blocks()[0], (Block{a, kOwnerA, 0x18}));
  // Together a, b's MCB and b span 21h paragraphs. Growing a to 18h leaves 9, one of which becomes
  // the new MCB, so 8 are free.
  EXPECT_EQ(blocks()[1], (Block{uint16_t(a + 0x19), 0, 0x21 - 0x18 - 1}));
  EXPECT_EQ(blocks()[2].segment, c);
}

TEST_F(ArenaTest, GrowingTooFarFailsWithTheMostPossibleAndKeepsIt) {
  const uint16_t a = allocate(0x10);
  const uint16_t b = allocate(0x10);
  allocate(0x10, kOwnerB);
  ASSERT_EQ(arena.release(b), 0);
  const MemoryArena::Result r = arena.resize(a, 0x80, kOwnerA);
  EXPECT_EQ(r.error, pc::dos::kErrorNotEnoughMemory);
  EXPECT_EQ(r.paragraphs, 0x21);
  // DOS leaves the block as large as it could be made.
  EXPECT_EQ(blocks()[0], (Block{a, kOwnerA, 0x21}));
}

TEST_F(ArenaTest, ASegmentThatIsNoBlockIsRefused) {
  const uint16_t a = allocate(0x10);
  // In turn: a segment inside a block, the first MCB itself rather than the memory after it, and a
  // segment beyond the arena.
  for (uint16_t segment : {uint16_t(a + 1), uint16_t(kFirst), uint16_t(kEnd + 5)}) {
    EXPECT_EQ(arena.release(segment), pc::dos::kErrorInvalidBlockAddress) << segment;
    EXPECT_EQ(arena.resize(segment, 1, kOwnerA).error, pc::dos::kErrorInvalidBlockAddress)
        << segment;
  }
}

TEST_F(ArenaTest, ADamagedChainIsReported) {
  const uint16_t a = allocate(0x10);
  const uint16_t b = allocate(0x10);
  const uint16_t c = allocate(0x10);
  // Neither 'M' nor 'Z', so the chain cannot be followed past b. Block c is itself undamaged, but
  // reaching it means walking through b.
  mcb_byte(b, 0) = 'X';
  EXPECT_FALSE(arena.walk().intact);
  EXPECT_EQ(arena.allocate(1, kOwnerA).error, pc::dos::kErrorMemoryBlocksDestroyed);
  EXPECT_EQ(arena.largest_free().error, pc::dos::kErrorMemoryBlocksDestroyed);
  EXPECT_EQ(arena.release(c), pc::dos::kErrorMemoryBlocksDestroyed);
  EXPECT_EQ(arena.resize(c, 1, kOwnerA).error, pc::dos::kErrorMemoryBlocksDestroyed);
  EXPECT_EQ(arena.release_owned_by(kOwnerA), pc::dos::kErrorMemoryBlocksDestroyed);
  // A block before the damage can still be freed, as DOS frees it.
  EXPECT_EQ(arena.release(a), 0);
}

TEST_F(ArenaTest, ASizeRunningPastTheEndIsDamage) {
  const uint16_t a = allocate(0x10);
  // The signature stays valid; only the size is wrong. It puts the next MCB at 1001h + 7FFFh =
  // 9000h, far beyond kEnd.
  memory.set_raw16(((a - 1u) << 4) + MemoryArena::kSizeOffset, 0x7FFF);
  EXPECT_EQ(arena.allocate(1, kOwnerA).error, pc::dos::kErrorMemoryBlocksDestroyed);
}

TEST_F(ArenaTest, ReleasingAnOwnerFreesOnlyItsBlocks) {
  const uint16_t a = allocate(0x10, kOwnerA);
  const uint16_t b = allocate(0x10, kOwnerB);
  const uint16_t c = allocate(0x10, kOwnerA);
  ASSERT_EQ(arena.release_owned_by(kOwnerA), 0);
  const std::vector<Block> all = blocks();
  EXPECT_EQ(all[0], (Block{a, 0, 0x10}));
  EXPECT_EQ(all[1], (Block{b, kOwnerB, 0x10}));
  // Still 10h paragraphs: c was not joined to the free tail behind it.
  EXPECT_EQ(all[2], (Block{c, 0, 0x10}));
}

TEST_F(ArenaTest, NamesAreEightBytesPaddedWithZeros) {
  const uint16_t a = allocate(0x10);
  arena.set_name(a, "KEL_EM");
  // Compares all eight bytes by explicit length, since a full-length name has no terminating zero.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&mcb_byte(a, 8)), 8),
            std::string("KEL_EM\0\0", 8));
  arena.set_name(a, "LONGNAME1");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&mcb_byte(a, 8)), 8), "LONGNAME");
}

// The same through INT 21h, where the registers carry the results.
using DosMemoryTest = dos_test::DosTest;

TEST_F(DosMemoryTest, ArenaStartsLowAndEndsBelowVideoMemory) {
  const MemoryArena::Walk w = dos.arena().walk();
  ASSERT_TRUE(w.intact);
  EXPECT_EQ(w.blocks.front().segment, pc::Dos::kFirstMcb + 1);
  const Block& last = w.blocks.back();
  EXPECT_EQ(last.segment + last.paragraphs, 0xA000);
  // DOS's own PSP owns the first block.
  EXPECT_EQ(w.blocks.front().segment, dos.root_psp());
  EXPECT_EQ(w.blocks.front().owner, dos.root_psp());
}

TEST_F(DosMemoryTest, AllocateFreeResizeThroughInt21) {
  dos_test::Regs r;
  // More than the arena can hold, so the call must fail and report the largest free block in BX.
  r.bx = 0xFFFF;
  r = call(0x48, r);
  ASSERT_TRUE(r.carry());
  EXPECT_EQ(r.ax, pc::dos::kErrorNotEnoughMemory);
  const uint16_t largest = r.bx;
  EXPECT_EQ(largest, dos.arena().largest_free().paragraphs);

  r = {};
  r.bx = 0x100;
  // Carry is set going in, so the check below proves that success clears it.
  r.flags = sys::kCarryFlag;
  r = call(0x48, r);
  ASSERT_FALSE(r.carry());
  const uint16_t block = r.ax;
  // The current PSP (DOS's own here) owns the block.
  EXPECT_EQ(dos.arena().walk().blocks[3].owner, dos.root_psp());

  r = {};
  r.es = block;
  r.bx = 0x10;
  EXPECT_FALSE(call(0x4A, r).carry());

  r = {};
  r.es = block;
  r.bx = 0xFFFF;
  r = call(0x4A, r);
  EXPECT_TRUE(r.carry());
  EXPECT_EQ(r.ax, pc::dos::kErrorNotEnoughMemory);
  EXPECT_EQ(r.bx, largest);  // the block and everything free after it

  r = {};
  r.es = block;
  EXPECT_FALSE(call(0x49, r).carry());
  r = {};
  r.es = uint16_t(block + 1);
  r = call(0x49, r);
  EXPECT_TRUE(r.carry());
  EXPECT_EQ(r.ax, pc::dos::kErrorInvalidBlockAddress);
}

TEST_F(DosMemoryTest, DamagedArenaGivesSeven) {
  const uint16_t last_mcb = uint16_t(dos.arena().walk().blocks.back().segment - 1);
  // Overwrites the signature of the last MCB. The segment is widened before the shift because the
  // linear address does not fit in 16 bits.
  m.memory().bytes()[uint32_t{last_mcb} << 4] = 0;
  dos_test::Regs r;
  r.bx = 1;
  r = call(0x48, r);
  EXPECT_TRUE(r.carry());
  EXPECT_EQ(r.ax, pc::dos::kErrorMemoryBlocksDestroyed);
}

}  // namespace
