// The 6845 CRT controller of the CGA and the Hercules card, and the CRTC of
// the EGA/VGA in the part of it that behaves the same: an index port selects
// a register, the data port reaches it. The picture takes the start address,
// the cursor location and the cursor shape from it; the timing registers are
// kept for programs that read them back but do not change the picture.
//
// The controller decodes its own pair of ports, wherever its card puts it
// (3D4h/3D5h on a colour card, 3B4h/3B5h on a monochrome one); its registers
// are a register file, so that a write to one that exists is a plain store.
#pragma once

#include <cstdint>
#include <span>

#include "pc/core/io_bus.h"
#include "pc/video/video_adapter.h"

namespace pc {

class Crtc6845 final : public PortDevice {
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
      : rule_(rule), registers_{.index_mask = kIndexBits, .count = uint32_t(register_count)} {}
  ~Crtc6845() override = default;
  Crtc6845(const Crtc6845&) = delete;
  Crtc6845& operator=(const Crtc6845&) = delete;

  // The controller on `index_port` and the data port after it; detached
  // from them again by its card.
  void attach(IoBus& io, uint16_t index_port);
  void detach(IoBus& io);

  // The index port: the 6845 decodes 5 bits of it.
  void select(uint8_t index) { registers_.select(index); }
  uint8_t selected() const { return uint8_t(registers_.index); }
  // The data port. Registers past the last one take no writes and read FFh.
  void write(uint8_t value) { set(selected(), value); }
  uint8_t read() const { return get(selected()); }

  void set(uint8_t reg, uint8_t value) {
    if (reg < registers_.count) registers_.values[reg] = value;
  }
  uint8_t get(uint8_t reg) const {
    return reg < registers_.count ? uint8_t(registers_.values[reg]) : uint8_t{0xFF};
  }
  // Registers 0, 1, ... from a BIOS parameter table.
  void load(std::span<const uint8_t> values);

  // In character clocks: words in text modes, as the adapter counts them.
  uint16_t start_address() const { return pair(kStartAddressHigh); }
  void set_start_address(uint16_t address) { set_pair(kStartAddressHigh, address); }
  uint16_t cursor_location() const { return pair(kCursorLocationHigh); }

  // The cursor relative to the start address, as the picture shows it.
  TextCursor cursor() const;
  void set_cursor(const TextCursor& cursor);

  // Both ports read back: the index, and the selected register. The bus
  // brings only the writes the register file leaves, those to a register
  // that does not exist.
  uint8_t port_read(uint16_t port) override;
  void port_write(uint16_t port, uint8_t value) override;

 private:
  static constexpr uint32_t kIndexBits = 0x1F;

  uint16_t pair(uint8_t high) const {
    return uint16_t(registers_.values[high] << 8 | registers_.values[high + 1]);
  }
  void set_pair(uint8_t high, uint16_t value) {
    registers_.values[high] = uint8_t(value >> 8);
    registers_.values[high + 1] = uint8_t(value);
  }

  CursorRule rule_;
  RegisterFile registers_;
};

}  // namespace pc
