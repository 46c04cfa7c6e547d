/*
 * Keeps a DOS memory arena whose whole state lies in guest memory, where a program can overwrite
 * it. Each operation therefore starts from the first MCB, and allocation, release and resizing
 * check the chain with walk() before they change it. Free blocks are joined by
 * absorb_free_followers() and cut by split(). format() must have written the first MCB before
 * anything else can succeed.
 */
#include "pc/dos/memory_arena.h"

#include <algorithm>

#include "pc/dos/dos_error.h"

namespace pc::dos {

namespace {
// Takes 32 bits, so that sums such as mcb + 1 + size do not wrap at FFFFh.
uint32_t linear(uint32_t segment) {
  return segment << 4;
}
}  // namespace

MemoryArena::MemoryArena(Memory& memory, uint16_t first_mcb, uint16_t end_segment)
    : memory_(memory), first_mcb_(first_mcb), end_segment_(end_segment) {}

uint8_t MemoryArena::signature(uint32_t mcb) const {
  return memory_.bytes()[linear(mcb) + kSignatureOffset];
}
uint16_t MemoryArena::owner(uint32_t mcb) const {
  return memory_.raw16(linear(mcb) + kOwnerOffset);
}
uint16_t MemoryArena::size(uint32_t mcb) const {
  return memory_.raw16(linear(mcb) + kSizeOffset);
}
void MemoryArena::set_signature(uint32_t mcb, uint8_t value) {
  memory_.bytes()[linear(mcb) + kSignatureOffset] = value;
}
void MemoryArena::set_size(uint32_t mcb, uint16_t value) {
  memory_.set_raw16(linear(mcb) + kSizeOffset, value);
}
void MemoryArena::set_mcb_owner(uint32_t mcb, uint16_t value) {
  memory_.set_raw16(linear(mcb) + kOwnerOffset, value);
}

// A middle block must leave a paragraph for the next MCB, while the last may end exactly at the
// arena's end. With the end at A000h and an MCB at 9000h, 'Z' allows a size up to FFFh and 'M'
// only up to FFEh.
bool MemoryArena::valid_at(uint32_t mcb) const {
  if (mcb >= end_segment_) return false;
  const uint8_t s = signature(mcb);
  if (s == kMiddle) return mcb + 1 + size(mcb) < end_segment_;
  return s == kLast && mcb + 1 + size(mcb) <= end_segment_;
}

void MemoryArena::format() {
  const uint32_t mcb = first_mcb_;
  std::fill_n(memory_.bytes() + linear(mcb), 16, uint8_t{0});
  set_signature(mcb, kLast);
  set_mcb_owner(mcb, kFreeOwner);
  // The MCB takes one paragraph itself: from 1000h to A000h the block holds 8FFFh.
  set_size(mcb, uint16_t(end_segment_ - first_mcb_ - 1));
}

uint16_t MemoryArena::owner_at(uint32_t linear) const {
  const uint32_t paragraph = linear / 16;
  uint32_t mcb = first_mcb_;
  while (valid_at(mcb)) {
    // The paragraph of the MCB itself is left out, and the last paragraph of the block is
    // included.
    if (paragraph > mcb && paragraph <= mcb + size(mcb)) return owner(mcb);
    if (signature(mcb) == kLast) break;
    mcb += 1u + size(mcb);
  }
  return kFreeOwner;
}

MemoryArena::Walk MemoryArena::walk() const {
  Walk w;
  uint32_t mcb = first_mcb_;
  while (valid_at(mcb)) {
    w.blocks.push_back({uint16_t(mcb + 1), owner(mcb), size(mcb)});
    if (signature(mcb) == kLast) {
      w.intact = true;
      break;
    }
    // Moves on by at least one paragraph even for a block of size 0, so a damaged chain cannot
    // loop forever.
    mcb += 1u + size(mcb);
  }
  return w;
}

bool MemoryArena::in_chain(const Walk& w, uint16_t segment) const {
  return std::any_of(w.blocks.begin(), w.blocks.end(),
                     [segment](const Block& b) { return b.segment == segment; });
}

// The block at `mcb` may be free or in use; resize() grows an owned block this way. Merges made
// before a break is found stay in place.
bool MemoryArena::absorb_free_followers(uint32_t mcb) {
  while (signature(mcb) == kMiddle) {
    const uint32_t next = mcb + 1u + size(mcb);
    if (!valid_at(next)) return false;
    if (owner(next) != kFreeOwner) return true;
    // The follower's MCB becomes usable space as well: 10h and 20h paragraphs join to 31h.
    set_size(mcb, uint16_t(size(mcb) + 1u + size(next)));
    // Taking over a 'Z' makes this the last block and ends the loop.
    set_signature(mcb, signature(next));
  }
  return true;
}

// Needs `paragraphs` to be no larger than the block. Cutting 100h down to 40h puts the new MCB at
// mcb + 41h with a size of BFh; a single spare paragraph becomes a free block of size 0.
void MemoryArena::split(uint32_t mcb, uint16_t paragraphs) {
  const uint16_t total = size(mcb);
  if (total == paragraphs) return;
  const uint32_t rest = mcb + 1u + paragraphs;
  std::fill_n(memory_.bytes() + linear(rest), 16, uint8_t{0});
  // The rest inherits the old signature, so this must run before the block in front is marked as a
  // middle one.
  set_signature(rest, signature(mcb));
  set_mcb_owner(rest, kFreeOwner);
  set_size(rest, uint16_t(total - paragraphs - 1u));
  set_signature(mcb, kMiddle);
  set_size(mcb, paragraphs);
}

MemoryArena::Result MemoryArena::allocate(uint16_t paragraphs, uint16_t new_owner) {
  // The loop below follows the sizes without checking them, so the whole chain has to be sound
  // first.
  if (!walk().intact) return {kErrorMemoryBlocksDestroyed};
  uint16_t largest = 0;
  uint32_t chosen = 0;
  bool found = false;
  uint32_t mcb = first_mcb_;
  for (;;) {
    if (owner(mcb) == kFreeOwner) {
      if (!absorb_free_followers(mcb)) return {kErrorMemoryBlocksDestroyed};
      largest = std::max(largest, size(mcb));
      // The first fit is only remembered, and the scan goes on: every run of free blocks gets
      // merged and `largest` covers the whole arena.
      if (!found && size(mcb) >= paragraphs) {
        found = true;
        chosen = mcb;
      }
    }
    if (signature(mcb) == kLast) break;
    mcb += 1u + size(mcb);
  }
  if (!found) return {kErrorNotEnoughMemory, 0, largest};
  split(chosen, paragraphs);
  set_mcb_owner(chosen, new_owner);
  std::fill_n(memory_.bytes() + linear(chosen) + kNameOffset, kNameLength, uint8_t{0});
  return {kSuccess, uint16_t(chosen + 1), paragraphs};
}

// A query that still writes to the arena, because free neighbours are merged before they are
// measured. With no free block the answer is 0.
MemoryArena::Result MemoryArena::largest_free() {
  if (!walk().intact) return {kErrorMemoryBlocksDestroyed};
  uint16_t largest = 0;
  uint32_t mcb = first_mcb_;
  for (;;) {
    if (owner(mcb) == kFreeOwner) {
      if (!absorb_free_followers(mcb)) return {kErrorMemoryBlocksDestroyed};
      largest = std::max(largest, size(mcb));
    }
    if (signature(mcb) == kLast) break;
    mcb += 1u + size(mcb);
  }
  return {kSuccess, 0, largest};
}

// A block found before a break can still be freed. Only when the segment is not found does the
// state of the chain choose the error.
uint16_t MemoryArena::release(uint16_t segment) {
  const Walk w = walk();
  if (!in_chain(w, segment))
    return w.intact ? kErrorInvalidBlockAddress : kErrorMemoryBlocksDestroyed;
  set_mcb_owner(segment - 1u, kFreeOwner);
  return kSuccess;
}

MemoryArena::Result MemoryArena::resize(uint16_t segment, uint16_t paragraphs, uint16_t new_owner) {
  const Walk w = walk();
  if (!in_chain(w, segment))
    return {w.intact ? kErrorInvalidBlockAddress : kErrorMemoryBlocksDestroyed};
  const uint32_t mcb = segment - 1u;
  // Done for shrinking too, so that the part cut off forms one free block with the free space
  // behind it.
  if (!absorb_free_followers(mcb)) return {kErrorMemoryBlocksDestroyed};
  // The merge above is kept on this path, so the size reported is what the block now has; its
  // owner is unchanged.
  if (paragraphs > size(mcb)) return {kErrorNotEnoughMemory, 0, size(mcb)};
  split(mcb, paragraphs);
  set_mcb_owner(mcb, new_owner);
  return {kSuccess, segment, paragraphs};
}

// Blocks before a break are freed even when the result reports the chain as destroyed.
uint16_t MemoryArena::release_owned_by(uint16_t owner_psp) {
  const Walk w = walk();
  for (const Block& b : w.blocks) {
    if (b.owner == owner_psp) set_mcb_owner(b.segment - 1u, kFreeOwner);
  }
  return w.intact ? kSuccess : kErrorMemoryBlocksDestroyed;
}

// The chain is not consulted: `segment` must be that of an existing block, as allocate() returns
// it. The same holds for set_name().
void MemoryArena::set_owner(uint16_t segment, uint16_t owner_psp) {
  set_mcb_owner(segment - 1u, owner_psp);
}

void MemoryArena::set_name(uint16_t segment, const std::string& name) {
  uint8_t* field = memory_.bytes() + linear(segment - 1u) + kNameOffset;
  // Shorter names are padded with zeros; one of eight or more characters fills the field and has
  // no terminator.
  std::fill_n(field, kNameLength, uint8_t{0});
  std::copy_n(name.begin(), std::min<size_t>(name.size(), kNameLength), field);
}

}  // namespace pc::dos
