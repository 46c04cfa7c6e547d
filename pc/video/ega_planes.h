// The EGA's display memory as the CPU meets it at A000h: four 64 KiB planes
// and the four latches between them and the data bus, steered by the Graphics
// Controller's registers and the Sequencer's map mask.
//
// The four planes of one address are kept together in one 32-bit word, plane
// p in byte p, so that every write mode works on all planes at once.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "pc/core/io_bus.h"
#include "pc/core/log.h"
#include "pc/core/memory.h"

namespace pc {

namespace ega_bits {

// Bit p of a nibble becomes byte p, all ones or all zeros.
constexpr uint32_t spread_nibble(uint8_t nibble) {
  uint32_t out = 0;
  for (int p = 0; p < 4; ++p) {
    if (nibble & (1 << p)) out |= 0xFFu << (8 * p);
  }
  return out;
}

inline constexpr std::array<uint32_t, 16> kSpreadNibble = [] {
  std::array<uint32_t, 16> table{};
  for (uint8_t n = 0; n < 16; ++n) table[n] = spread_nibble(n);
  return table;
}();

constexpr uint32_t replicate(uint8_t byte) {
  return uint32_t{byte} * 0x01010101u;
}

}  // namespace ega_bits

class EgaPlanes final : public MemoryWindow {
 public:
  enum GraphicsRegister : uint8_t {
    kGcSetReset = 0,
    kGcEnableSetReset = 1,
    kGcColourCompare = 2,
    kGcDataRotate = 3,  // bits 0-2 rotate count, bits 3-4 function
    kGcReadMapSelect = 4,
    kGcMode = 5,  // bits 0-1 write mode, bit 3 read mode
    kGcMiscellaneous = 6,
    kGcColourDontCare = 7,
    kGcBitMask = 8,
  };
  static constexpr int kRegisterCount = 9;
  static constexpr uint32_t kPlaneSize = 0x10000;

  // `map_mask` is the Sequencer's Map Mask register, which selects the planes
  // a write reaches.
  EgaPlanes(Log& log, const RegisterCell& map_mask);

  // A Graphics Controller register, as the adapter's mode set writes it
  // (programs reach them through the register file). A program writes several
  // around every group it draws: the state that depends on them is worked out
  // once, at the next memory write.
  void set_register(uint8_t index, uint8_t value) {
    if (index >= kRegisterCount) return;
    registers_.values[index] = value;
    registers_.changed = 1;
  }
  uint8_t register_value(uint8_t index) const {
    return index < kRegisterCount ? uint8_t(registers_.values[index]) : uint8_t{0xFF};
  }
  uint8_t map_mask() const { return uint8_t(map_mask_ & 0x0F); }
  // The registers behind 3CEh/3CFh, index included, which the adapter
  // attaches to those ports.
  RegisterFile& register_file() { return registers_; }
  const RegisterFile& register_file() const { return registers_; }

  // CPU reads and writes at A000:offset.
  uint8_t window_read(uint32_t offset) override;
  void window_write(uint32_t offset, uint8_t value) override;
  void window_copy(uint32_t to, uint32_t from, uint32_t count) override;

  // The four plane bytes at an offset, for the picture and the BIOS's pixel
  // calls, which bypass the latches and the registers.
  uint32_t planes_at(uint32_t offset) const { return planes_[offset & (kPlaneSize - 1)]; }
  void set_planes_at(uint32_t offset, uint32_t value) {
    ++writes_;
    planes_[offset & (kPlaneSize - 1)] = value;
  }
  const uint32_t* data() const { return planes_.data(); }
  void clear();
  uint32_t latches() const { return latches_; }
  // How many times the planes have been written, for a front end that
  // tells a still picture without rendering it.
  uint64_t writes() const { return writes_; }

 private:
  // Bits 3-4 of the data rotate register.
  enum Function : uint8_t { kReplace = 0, kAnd = 1, kOr = 2, kXor = 3 };

  void update_derived();
  void copy_latches(uint32_t to, uint32_t from, uint32_t count);
  void fill_from_set_reset(uint32_t to, uint32_t from, uint32_t count);
  [[gnu::cold]] void write_mode_3();

  Log& log_;
  std::vector<uint32_t> planes_;
  uint32_t latches_ = 0;
  RegisterFile registers_{.index_port = 0x3CE, .index_mask = 0x0F, .count = kRegisterCount};
  const RegisterCell& map_mask_;
  // The registers spread to one byte per plane.
  uint32_t set_reset_ = 0;
  uint32_t enable_set_reset_ = 0;
  uint32_t bit_mask_ = 0;
  uint8_t write_mode_ = 0;
  uint8_t function_ = kReplace;
  uint8_t rotate_ = 0;
  // Write mode 0 with neither rotation nor a logical function: what programs
  // write nearly always, taken without the general case's branches.
  bool plain_write_ = false;
  uint64_t writes_ = 0;
};

}  // namespace pc
