// The 6845 CRT controller of the CGA and the Hercules card, and the CRTC of
// the EGA/VGA in the part of it that behaves the same: an index port selects
// a register, the data port reaches it. The picture takes the start address,
// the cursor location and the cursor shape from it; the timing registers are
// kept for programs that read them back but do not change the picture.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "pc/video/video_adapter.h"

namespace pc {

class Crtc6845 {
 public:
  enum Register : uint8_t {
    kHorizontalTotal = 0x00,
    kHorizontalDisplayed = 0x01,
    kHorizontalSyncPosition = 0x02,
    kSyncWidth = 0x03,
    kVerticalTotal = 0x04,
    kVerticalTotalAdjust = 0x05,
    kVerticalDisplayed = 0x06,
    kVerticalSyncPosition = 0x07,
    kInterlaceMode = 0x08,
    kMaxScanLine = 0x09,
    kCursorStart = 0x0A,
    kCursorEnd = 0x0B,
    kStartAddressHigh = 0x0C,
    kStartAddressLow = 0x0D,
    kCursorLocationHigh = 0x0E,
    kCursorLocationLow = 0x0F,
    kLightPenHigh = 0x10,
    kLightPenLow = 0x11,
  };
  static constexpr int k6845Registers = 18;
  // The EGA/VGA CRTC goes on to 18h (offset, underline, mode control ...).
  static constexpr int kEgaRegisters = 25;

  // How bits 5-6 of the cursor start register are read. On the 6845 they
  // are the cursor mode, 01 meaning no cursor; on the EGA/VGA bit 5 switches
  // the cursor off, and an end line above the start line shows none.
  enum class CursorRule { kMc6845, kEga };

  explicit Crtc6845(int register_count = k6845Registers, CursorRule rule = CursorRule::kMc6845)
      : count_(register_count), rule_(rule) {}

  // The index port: the 6845 decodes 5 bits of it.
  void select(uint8_t index) { index_ = uint8_t(index & 0x1F); }
  uint8_t selected() const { return index_; }
  // The data port. Registers past the last one take no writes and read FFh.
  void write(uint8_t value) { set(index_, value); }
  uint8_t read() const { return get(index_); }

  void set(uint8_t reg, uint8_t value) {
    if (reg < count_) regs_[reg] = value;
  }
  uint8_t get(uint8_t reg) const { return reg < count_ ? regs_[reg] : 0xFF; }
  // Registers 0, 1, ... from a BIOS parameter table.
  void load(std::span<const uint8_t> values);

  // In character clocks: words in text modes, as the adapter counts them.
  uint16_t start_address() const { return pair(kStartAddressHigh); }
  void set_start_address(uint16_t address) { set_pair(kStartAddressHigh, address); }
  uint16_t cursor_location() const { return pair(kCursorLocationHigh); }

  // The cursor relative to the start address, as the picture shows it.
  TextCursor cursor() const;
  void set_cursor(const TextCursor& cursor);

 private:
  uint16_t pair(uint8_t high) const { return uint16_t(regs_[high] << 8 | regs_[high + 1]); }
  void set_pair(uint8_t high, uint16_t value) {
    regs_[high] = uint8_t(value >> 8);
    regs_[high + 1] = uint8_t(value);
  }

  int count_;
  CursorRule rule_;
  uint8_t index_ = 0;
  std::array<uint8_t, kEgaRegisters> regs_{};
};

}  // namespace pc
