// DOS's memory arena: a chain of memory control blocks (MCBs), each one
// paragraph in front of the block it describes.
//
// MCB: byte 0 'M' (another block follows) or 'Z' (the last), word 1 the
// owner's PSP segment (0 = free), word 3 the block's size in paragraphs, bytes
// 5-7 reserved, bytes 8-15 the owner's name. The next MCB sits right after the
// block. Free neighbours are merged as DOS merges them: while allocating or
// resizing, never on release.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/core/memory.h"

namespace pc::dos {

class MemoryArena {
 public:
  static constexpr uint8_t kMiddle = 'M';
  static constexpr uint8_t kLast = 'Z';
  static constexpr uint16_t kFreeOwner = 0;
  static constexpr uint16_t kSignatureOffset = 0;
  static constexpr uint16_t kOwnerOffset = 1;
  static constexpr uint16_t kSizeOffset = 3;
  static constexpr uint16_t kNameOffset = 8;
  static constexpr uint16_t kNameLength = 8;

  // The arena runs from the MCB at first_mcb up to end_segment (exclusive).
  MemoryArena(Memory& memory, uint16_t first_mcb, uint16_t end_segment);

  // One free block over the whole arena.
  void format();

  struct Result {
    uint16_t error = 0;
    uint16_t segment = 0;     // the block (its MCB is one paragraph lower)
    uint16_t paragraphs = 0;  // with kErrorNotEnoughMemory: the most that could be had
  };

  // First fit, as DOS allocates by default.
  Result allocate(uint16_t paragraphs, uint16_t owner);
  // The largest free block, in `paragraphs`.
  Result largest_free();
  uint16_t release(uint16_t segment);
  // On failure to grow, the block keeps every free paragraph that follows
  // it, as DOS 2 to 6 leave it. The block passes to `owner`, as in DOS.
  Result resize(uint16_t segment, uint16_t paragraphs, uint16_t owner);
  // Frees every block of `owner`; kErrorMemoryBlocksDestroyed if the chain breaks.
  uint16_t release_owned_by(uint16_t owner);

  struct Block {
    uint16_t segment = 0;
    uint16_t owner = 0;
    uint16_t paragraphs = 0;
    friend bool operator==(const Block&, const Block&) = default;
  };
  // The blocks in chain order; `intact` is false when the chain breaks
  // before its 'Z' block (the blocks before the break are listed).
  struct Walk {
    std::vector<Block> blocks;
    bool intact = false;
  };
  Walk walk() const;
  // The owner of the block that holds the linear address; kFreeOwner for a
  // free block, an MCB, or an address outside the arena.
  uint16_t owner_at(uint32_t linear) const;

  void set_owner(uint16_t segment, uint16_t owner);
  void set_name(uint16_t segment, const std::string& name);

  uint16_t first_mcb() const { return first_mcb_; }
  uint16_t end_segment() const { return end_segment_; }

 private:
  uint8_t signature(uint32_t mcb) const;
  uint16_t owner(uint32_t mcb) const;
  uint16_t size(uint32_t mcb) const;
  void set_signature(uint32_t mcb, uint8_t value);
  void set_size(uint32_t mcb, uint16_t value);
  void set_mcb_owner(uint32_t mcb, uint16_t value);
  bool valid_at(uint32_t mcb) const;
  // Merges the free blocks that follow; false if the chain breaks there.
  bool absorb_free_followers(uint32_t mcb);
  // Cuts the block at mcb down to `paragraphs`, the rest a free block.
  void split(uint32_t mcb, uint16_t paragraphs);
  bool in_chain(const Walk& w, uint16_t segment) const;

  Memory& memory_;
  uint16_t first_mcb_;
  uint16_t end_segment_;
};

}  // namespace pc::dos
