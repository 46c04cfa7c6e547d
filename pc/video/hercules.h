// The Hercules Graphics Card: the monochrome display adapter's text mode 7
// and a 720x348 one-bit graphics mode in 64 KiB of plain RAM at B000h, a 6845
// at 3B4h/3B5h, mode control (3B8h), status (3BAh) and the configuration
// switch (3BFh) that must allow graphics before the mode control can show it.
#pragma once

#include <array>
#include <cstdint>

#include "pc/video/crtc6845.h"
#include "pc/video/video_adapter.h"

namespace pc {

class HerculesAdapter final : public VideoAdapter {
 public:
  explicit HerculesAdapter(Machine& machine);
  ~HerculesAdapter() override;
  HerculesAdapter(const HerculesAdapter&) = delete;
  HerculesAdapter& operator=(const HerculesAdapter&) = delete;

  static constexpr uint32_t kMemoryBase = 0xB0000;
  static constexpr uint32_t kMemorySize = 0x10000;
  static constexpr int kGraphicsWidth = 720;
  static constexpr int kGraphicsHeight = 348;
  static constexpr uint32_t kBytesPerLine = 90;
  static constexpr uint32_t kBankSize = 0x2000;
  static constexpr uint32_t kPageSize = 0x8000;

  // Offset in the page of graphics line n: four interleaved banks.
  static constexpr uint32_t line_offset(int n) {
    return uint32_t(n & 3) * kBankSize + uint32_t(n >> 2) * kBytesPerLine;
  }

  AdapterKind kind() const override { return AdapterKind::kHercules; }
  bool supports_mode(uint8_t mode) const override { return mode == 7; }
  void set_mode(uint8_t mode, bool clear_memory) override;

  // A monochrome display: no palette, no colour select.
  void set_palette_register(uint8_t, uint8_t) override {}
  uint8_t palette_register(uint8_t) const override { return 0; }
  void set_border(uint8_t) override {}
  uint8_t border() const override { return 0; }
  void set_colour_select(uint8_t) override {}
  uint8_t colour_select() const override { return 0; }

  void set_cursor(const TextCursor& cursor) override {
    touch();
    crtc_.set_cursor(cursor);
  }
  TextCursor cursor() const override { return crtc_.cursor(); }
  void set_display_start(uint16_t byte_offset) override;

  // The BIOS has no graphics mode on this card.
  uint8_t read_pixel(uint16_t, uint16_t) override { return 0; }
  void write_pixel(uint16_t, uint16_t, uint8_t, bool) override {}

  void render(Picture& picture) override;

  uint8_t port_read(uint16_t port) override;
  void port_write(uint16_t port, uint8_t value) override;

 protected:
  const uint8_t* plain_memory(uint32_t* size) override {
    *size = kMemorySize;
    return memory();
  }

 private:
  enum HerculesPort : uint16_t {
    kHerculesCrtcIndex = 0x3B4,  // and its data port after it
    kHerculesModeControl = 0x3B8,
    kHerculesStatus = 0x3BA,
    kHerculesConfiguration = 0x3BF,
  };
  // Mode control bits.
  static constexpr uint8_t kHerculesGraphics = 0x02;
  static constexpr uint8_t kHerculesDisplayOn = 0x08;
  static constexpr uint8_t kHerculesBlink = 0x20;
  static constexpr uint8_t kHerculesPageOne = 0x80;
  // Configuration switch bits.
  static constexpr uint8_t kHerculesAllowGraphics = 0x01;
  static constexpr uint8_t kHerculesAllowPageOne = 0x02;

  uint8_t* memory();
  bool shows_graphics() const {
    return (mode_control_ & kHerculesGraphics) && (configuration_ & kHerculesAllowGraphics);
  }
  void draw_graphics(Picture& picture);
  void draw_text(Picture& picture);

  Machine& m_;
  Crtc6845 crtc_;
  uint8_t mode_control_ = 0;
  uint8_t configuration_ = 0;  // both bits clear at power-on: an MDA's behaviour
  bool retrace_ = false;
  std::array<uint8_t, 80 * 25 * 2> text_{};
};

}  // namespace pc
