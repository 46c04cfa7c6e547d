// Native routines at far addresses.
//
// Each routine owns a 4-byte slot in the routine segment whose bytes are the
// marker FEh 38h followed by the routine's number. An interrupt or a far call
// reads the target's bytes: a marker with a known number runs that routine;
// anything else leads nowhere, which is a machine fault. So vectors are
// ordinary far pointers that can be saved, compared and restored.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pc/core/memory.h"
#include "sys/regs.h"

namespace pc {

class RoutineTable {
 public:
  using Fn = std::function<void(sys::Regs& frame)>;

  // Owner 0 is the machine itself (BIOS, DOS, drivers); programs have their
  // own numbers, and their routines go when they end.
  static constexpr int kMachine = 0;
  static constexpr uint16_t kSegment = 0xF000;
  static constexpr uint16_t kFirstOffset = 0x0100;
  static constexpr uint16_t kLastOffset = 0xFEFC;

  explicit RoutineTable(Memory& memory) : memory_(memory) {}

  sys::FarPtr add(std::string name, Fn fn, int owner = kMachine);

  struct Routine {
    std::string name;
    Fn fn;
    int owner = kMachine;
    bool live = false;
  };

  // The routine at a far address, or null when the address leads nowhere.
  const Routine* find(sys::FarPtr at) const {
    const uint32_t linear = at.linear();
    const uint8_t* b = memory_.bytes();
    if (linear + 3 >= kMemorySize || b[linear] != 0xFE || b[linear + 1] != 0x38) return nullptr;
    const uint32_t index = b[linear + 2] | (uint32_t{b[linear + 3]} << 8);
    if (index >= routines_.size() || !routines_[index].live) return nullptr;
    return &routines_[index];
  }

  // Removes every routine of an owner; their slots are never handed out again,
  // so a vector left pointing at one leads nowhere.
  void remove_owner(int owner);

 private:
  Memory& memory_;
  std::vector<Routine> routines_;
  std::vector<uint16_t> slot_offsets_;
};

}  // namespace pc
