// The EGA/VGA Attribute Controller at 3C0h: one port for both index and data,
// told apart by a flip-flop that a read of the input status port (3DAh) puts
// back to "index". Its palette turns a pixel's four plane bits (or a text
// attribute's colour) into a six-bit colour value.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

class AttributeController {
 public:
  enum Register : uint8_t {
    kPaletteFirst = 0x00,  // 00h-0Fh: palette, six bits each
    kModeControl = 0x10,
    kOverscan = 0x11,  // the border colour
    kColourPlaneEnable = 0x12,
    kHorizontalPanning = 0x13,
    kColourSelect = 0x14,  // VGA only; kept for programs that read it back
  };
  static constexpr int kRegisterCount = 0x15;
  static constexpr int kPaletteSize = 16;
  static constexpr uint8_t kIndexBits = 0x1F;
  // Bit 5 of an index write gives the palette back to the display.
  static constexpr uint8_t kPaletteAddressSource = 0x20;

  void port_write(uint8_t value) {
    if (!data_next_) {
      index_ = value & (kIndexBits | kPaletteAddressSource);
    } else {
      set(index_ & kIndexBits, value);
    }
    data_next_ = !data_next_;
  }
  uint8_t index_value() const { return index_; }
  uint8_t data_value() const { return get(index_ & kIndexBits); }
  void reset_flip_flop() { data_next_ = false; }

  void set(uint8_t reg, uint8_t value) {
    if (reg >= kRegisterCount) return;
    regs_[reg] = reg < kPaletteSize ? uint8_t(value & 0x3F) : value;
  }
  uint8_t get(uint8_t reg) const { return reg < kRegisterCount ? regs_[reg] : uint8_t{0}; }

 private:
  std::array<uint8_t, kRegisterCount> regs_{};
  uint8_t index_ = 0;
  bool data_next_ = false;
};

}  // namespace pc
