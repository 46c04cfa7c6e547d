/*
 * Hands out routine slots and takes them back, keeping each slot's record, its marker in RAM and
 * the name left by its ended program in step. Adding reuses a freed slot before growing the table.
 * Removal blanks the marker but keeps the name, so a stale pointer can still be traced until
 * reuse.
 */
#include "pc/core/routines.h"

#include <stdexcept>

namespace pc {

sys::FarPtr RoutineTable::add(std::string name, Fn fn, int owner, RoutineEntry entry) {
  uint32_t slot = 0;
  if (!free_.empty()) {
    slot = free_.front();
    free_.pop_front();
    routines_[slot] = Routine{std::move(name), std::move(fn), owner, true, entry};
  } else {
    slot = uint32_t(routines_.size());
    // Checked before either vector grows, so a full table stays unchanged and the reserved storage
    // never moves.
    if (slot >= kSlots) throw std::runtime_error("routine segment is full");
    routines_.push_back(Routine{std::move(name), std::move(fn), owner, true, entry});
    left_by_.emplace_back();
  }
  left_by_[slot].clear();
  write_marker(slot, true);
  // Slot 3 gives F000:010C.
  return sys::FarPtr{uint16_t(kFirstOffset + 4u * slot), kSegment};
}

void RoutineTable::remove_owner(int owner, const std::string& program) {
  for (uint32_t slot = 0; slot < routines_.size(); ++slot) {
    Routine& r = routines_[slot];
    if (!r.live || r.owner != owner) continue;
    r = Routine{};
    left_by_[slot] = program;
    write_marker(slot, false);
    free_.push_back(slot);
  }
}

const std::string* RoutineTable::ended_program_at(sys::FarPtr at) const {
  const uint32_t linear = at.linear();
  // The lower bound goes first: the unsigned subtraction would wrap below it.
  if (linear < kFirstLinear || (linear - kFirstLinear) % 4 != 0) return nullptr;
  const uint32_t slot = (linear - kFirstLinear) / 4;
  if (slot >= routines_.size() || routines_[slot].live || left_by_[slot].empty()) return nullptr;
  return &left_by_[slot];
}

void RoutineTable::write_marker(uint32_t slot, bool live) {
  uint8_t* b = memory_.bytes() + kFirstLinear + 4 * slot;
  b[0] = live ? 0xFE : 0x00;
  b[1] = live ? 0x38 : 0x00;
  // Low byte first: slot 300 is stored as 2Ch 01h.
  b[2] = live ? uint8_t(slot) : 0x00;
  b[3] = live ? uint8_t(slot >> 8) : 0x00;
}

}  // namespace pc
