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

#include "pc/core/log.h"
#include "pc/core/memory.h"

namespace pc {

class EgaPlanes final : public MemoryWindow {
 public:
  enum Register : uint8_t {
    kSetReset = 0,
    kEnableSetReset = 1,
    kColourCompare = 2,
    kDataRotate = 3,  // bits 0-2 rotate count, bits 3-4 function
    kReadMapSelect = 4,
    kMode = 5,  // bits 0-1 write mode, bit 3 read mode
    kMiscellaneous = 6,
    kColourDontCare = 7,
    kBitMask = 8,
  };
  static constexpr int kRegisterCount = 9;
  static constexpr uint32_t kPlaneSize = 0x10000;

  explicit EgaPlanes(Log& log);

  // The Graphics Controller's data port, and the Sequencer's map mask.
  // A program writes several registers around every group it draws; the
  // state that depends on them is worked out once, at the next memory write.
  void set_register(uint8_t index, uint8_t value) {
    if (index >= kRegisterCount) return;
    regs_[index] = value;
    derived_stale_ = true;
  }
  uint8_t register_value(uint8_t index) const {
    return index < kRegisterCount ? regs_[index] : uint8_t{0xFF};
  }
  // The map mask changes between the two writes of a group: it alone is
  // spread again, without the graphics controller's registers.
  void set_map_mask(uint8_t value);
  uint8_t map_mask() const { return map_mask_; }

  // CPU reads and writes at A000:offset.
  uint8_t window_read(uint32_t offset) override;
  void window_write(uint32_t offset, uint8_t value) override;

  // The four plane bytes at an offset, for the picture and the BIOS's pixel
  // calls, which bypass the latches and the registers.
  uint32_t planes_at(uint32_t offset) const { return planes_[offset & (kPlaneSize - 1)]; }
  void set_planes_at(uint32_t offset, uint32_t value) {
    planes_[offset & (kPlaneSize - 1)] = value;
  }
  const uint32_t* data() const { return planes_.data(); }
  void clear();
  uint32_t latches() const { return latches_; }

 private:
  // Bits 3-4 of the data rotate register.
  enum Function : uint8_t { kReplace = 0, kAnd = 1, kOr = 2, kXor = 3 };

  void update_derived();

  Log& log_;
  std::vector<uint32_t> planes_;
  uint32_t latches_ = 0;
  std::array<uint8_t, kRegisterCount> regs_{};
  uint8_t map_mask_ = 0x0F;
  // The registers spread to one byte per plane.
  uint32_t set_reset_ = 0;
  uint32_t enable_set_reset_ = 0;
  uint32_t bit_mask_ = 0;
  uint32_t plane_mask_ = 0;
  uint8_t write_mode_ = 0;
  uint8_t function_ = kReplace;
  uint8_t rotate_ = 0;
  bool derived_stale_ = false;
};

}  // namespace pc
