// Native routines at far addresses.
//
// Each routine owns a 4-byte slot in the routine segment whose bytes are the
// marker FEh 38h followed by the slot's number. An interrupt or a far call
// reads the target's bytes: the marker of a live routine at its own slot runs
// that routine; anything else leads nowhere, which is a machine fault. So
// vectors are ordinary far pointers that can be saved, compared and
// restored, and a marker that a program writes anywhere else leads nowhere.
//
// The slots of ended programs are handed out again, the longest free first,
// so that a program that starts children without end does not fill the
// segment, and a far pointer left behind by an ended program leads nowhere
// for as long as the segment allows.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "pc/core/memory.h"
#include "sys/regs.h"

namespace pc {

// How code reaches a routine, and so how the routine returns to it when that
// code runs on the processor: an interrupt entry is left by IRET (FLAGS, CS
// and IP on the stack), a far procedure by RETF (CS and IP). Native callers
// need no return address, so to them both are the same.
enum class RoutineEntry : uint8_t { kInterrupt, kFarProcedure };

class RoutineTable {
 public:
  using Fn = std::function<void(sys::Regs& frame)>;

  // Owner 0 is the machine itself (BIOS, DOS, drivers); programs have their
  // own numbers, and their routines go when they end.
  static constexpr int kMachine = 0;
  static constexpr uint16_t kSegment = 0xF000;
  static constexpr uint16_t kFirstOffset = 0x0100;
  static constexpr uint16_t kLastOffset = 0xFEFC;

  // The slots the segment holds.
  static constexpr uint32_t kSlots = (kLastOffset - kFirstOffset) / 4 + 1;

  // Room for every slot from the start: a routine that runs may add others,
  // and must not move meanwhile.
  explicit RoutineTable(Memory& memory) : memory_(memory) { routines_.reserve(kSlots); }

  sys::FarPtr add(std::string name, Fn fn, int owner = kMachine,
                  RoutineEntry entry = RoutineEntry::kInterrupt);

  struct Routine {
    std::string name;
    Fn fn;
    int owner = kMachine;
    bool live = false;
    RoutineEntry entry = RoutineEntry::kInterrupt;
  };

  // The routine at a far address, or null when the address leads nowhere.
  const Routine* find(sys::FarPtr at) const {
    const uint32_t slot = (at.linear() - kFirstLinear) / 4;
    if (at.linear() < kFirstLinear || (at.linear() - kFirstLinear) % 4 != 0 ||
        slot >= routines_.size()) {
      return nullptr;
    }
    const uint8_t* b = memory_.bytes() + at.linear();
    if (b[0] != 0xFE || b[1] != 0x38 || (b[2] | (uint32_t{b[3]} << 8)) != slot) return nullptr;
    const Routine& r = routines_[slot];
    return r.live ? &r : nullptr;
  }

  // Removes every routine of an owner, the program `program`; a vector left
  // pointing at one leads nowhere.
  void remove_owner(int owner, const std::string& program = {});
  // The program whose routine was at `at` until it ended, while the slot is
  // free; null otherwise.
  const std::string* ended_program_at(sys::FarPtr at) const;

  // Slots in use and slots ever used, for tests.
  size_t live_count() const { return routines_.size() - free_.size(); }
  size_t slot_count() const { return routines_.size(); }

 private:
  static constexpr uint32_t kFirstLinear = uint32_t{kSegment} * 16 + kFirstOffset;

  void write_marker(uint32_t slot, bool live);

  Memory& memory_;
  std::vector<Routine> routines_;     // by slot
  std::vector<std::string> left_by_;  // by slot: the program of a removed routine
  std::deque<uint32_t> free_;         // slots of removed routines, longest free first
};

}  // namespace pc
