// The IBM Color Graphics Adapter: 16 KiB of plain RAM at B800h, a 6845 at
// 3D4h/3D5h, the mode control (3D8h), colour select (3D9h) and status (3DAh)
// registers. The picture follows the registers, whoever programmed them.
#pragma once

#include <array>
#include <cstdint>

#include "pc/video/crtc6845.h"
#include "pc/video/video_adapter.h"

namespace pc {

class CgaAdapter final : public VideoAdapter {
 public:
  explicit CgaAdapter(Machine& machine);
  ~CgaAdapter() override;
  CgaAdapter(const CgaAdapter&) = delete;
  CgaAdapter& operator=(const CgaAdapter&) = delete;

  static constexpr uint32_t kMemoryBase = 0xB8000;
  static constexpr uint32_t kMemorySize = 0x4000;

  AdapterKind kind() const override { return AdapterKind::kCga; }
  bool supports_mode(uint8_t mode) const override;
  void set_mode(uint8_t mode, bool clear_memory) override;

  // The CGA has no palette registers; its colours come from the colour select.
  void set_palette_register(uint8_t, uint8_t) override {}
  uint8_t palette_register(uint8_t) const override { return 0; }
  void set_border(uint8_t) override {}
  uint8_t border() const override { return 0; }
  void set_colour_select(uint8_t value) override;
  uint8_t colour_select() const override { return colour_select_; }

  void set_cursor(const TextCursor& cursor) override {
    touch();
    crtc_.set_cursor(cursor);
  }
  TextCursor cursor() const override { return crtc_.cursor(); }
  void set_display_start(uint16_t byte_offset) override;

  uint8_t read_pixel(uint16_t x, uint16_t y) override;
  void write_pixel(uint16_t x, uint16_t y, uint8_t colour, bool exclusive_or) override;

  void render(Picture& picture) override;

  uint8_t port_read(uint16_t port) override;
  void port_write(uint16_t port, uint8_t value) override;

  uint8_t mode_control() const { return mode_control_; }

 protected:
  const uint8_t* plain_memory(uint32_t* size) override {
    *size = kMemorySize;
    return memory();
  }

 private:
  enum Port : uint16_t {
    kCrtcIndex = 0x3D4,  // and its data port after it
    kModeControl = 0x3D8,
    kColourSelect = 0x3D9,
    kStatus = 0x3DA,
  };
  // Mode control register bits.
  static constexpr uint8_t kEightyColumns = 0x01;
  static constexpr uint8_t kGraphics = 0x02;
  static constexpr uint8_t kVideoEnable = 0x08;
  static constexpr uint8_t kHighResolution = 0x10;  // 640x200 two-colour graphics
  static constexpr uint8_t kBlink = 0x20;

  uint8_t* memory();
  bool four_colour_graphics() const {
    return (mode_control_ & (kGraphics | kHighResolution)) == kGraphics;
  }
  void draw_text(Picture& picture);
  void draw_high_resolution(Picture& picture);

  Machine& m_;
  Crtc6845 crtc_;
  uint8_t mode_control_ = 0;
  uint8_t colour_select_ = 0;
  bool retrace_ = false;
  std::array<uint8_t, 80 * 25 * 2> text_{};
};

}  // namespace pc
