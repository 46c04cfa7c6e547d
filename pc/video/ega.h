// The IBM Enhanced Graphics Adapter, and the VGA as far as this machine uses
// it (where only its text picture differs): the planes at A000h behind the
// Graphics Controller (3CEh/3CFh) and the Sequencer (3C4h/3C5h), the
// Attribute Controller's palette (3C0h), the CRTC (3D4h/3D5h) and the input
// status port (3DAh). The CGA-compatible modes 3 and 4 keep their memory at
// B800h in plain RAM with the CGA layout.
#pragma once

#include <array>
#include <cstdint>

#include "pc/video/crtc6845.h"
#include "pc/video/ega_attribute_controller.h"
#include "pc/video/ega_planes.h"
#include "pc/video/video_adapter.h"

namespace pc {

class EgaAdapter final : public VideoAdapter {
 public:
  // kind is kEga or kVga.
  EgaAdapter(AdapterKind kind, Machine& machine);
  ~EgaAdapter() override;
  EgaAdapter(const EgaAdapter&) = delete;
  EgaAdapter& operator=(const EgaAdapter&) = delete;

  static constexpr uint32_t kPlanesBase = 0xA0000;
  static constexpr uint32_t kCgaMemoryBase = 0xB8000;
  static constexpr uint32_t kCgaMemorySize = 0x4000;
  static constexpr uint32_t kTextMemorySize = 0x8000;  // the B800h map is 32 KiB
  static constexpr int kPlanarWidth = 320;
  static constexpr int kPlanarHeight = 200;
  static constexpr uint32_t kPlanarBytesPerLine = 40;

  AdapterKind kind() const override { return kind_; }
  bool supports_mode(uint8_t mode) const override;
  void set_mode(uint8_t mode, bool clear_memory) override;

  void set_palette_register(uint8_t index, uint8_t value) override;
  uint8_t palette_register(uint8_t index) const override;
  void set_border(uint8_t value) override {
    touch();
    attributes_.set(AttributeController::kOverscan, value);
  }
  uint8_t border() const override { return attributes_.get(AttributeController::kOverscan); }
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

  const EgaPlanes& planes() const { return planes_; }

 protected:
  const uint8_t* plain_memory(uint32_t* size) override {
    *size = kTextMemorySize;
    return cga_memory();
  }
  uint64_t other_touches() const override { return planes_.writes(); }

 private:
  enum Port : uint16_t {
    kAttribute = 0x3C0,
    kAttributeRead = 0x3C1,
    kSequencerIndex = 0x3C4,
    kSequencerData = 0x3C5,
    kGraphicsIndex = 0x3CE,
    kGraphicsData = 0x3CF,
    kCrtcIndex = 0x3D4,  // and its data port after it
    kInputStatus = 0x3DA,
  };
  enum SequencerRegister : uint8_t {
    kReset = 0,
    kClockingMode = 1,
    kMapMask = 2,
    kCharacterMapSelect = 3,
    kMemoryMode = 4,
  };
  static constexpr int kSequencerRegisters = 5;

  // What the Graphics Controller's miscellaneous register makes of memory.
  enum class Format { kText, kCgaGraphics, kPlanar };
  Format format() const;

  uint8_t* cga_memory();
  RegisterCell graphics_index() const { return planes_.register_file().index; }
  // The log lines of what this adapter does not decode, kept out of the
  // port paths, which run around every group a program draws.
  [[gnu::cold]] void log_unknown_register(const char* unit, uint8_t index);
  [[gnu::cold]] void log_unknown_port(const char* direction, uint16_t port);
  // RGB of pixel values / attribute colours 0..15 through the palette.
  std::array<uint32_t, 16> palette_colours() const;
  void draw_text(Picture& picture);
  void draw_planar(Picture& picture);

  AdapterKind kind_;
  Machine& m_;
  EgaPlanes planes_;
  Crtc6845 crtc_{Crtc6845::kEgaRegisters, Crtc6845::CursorRule::kEga};
  AttributeController attributes_;
  // Behind 3C4h/3C5h; the map mask starts with every plane enabled. Nothing
  // is derived from these registers: the planes read the map mask at every
  // write.
  RegisterFile sequencer_{.index_port = kSequencerIndex,
                          .index_mask = 0x07,
                          .count = kSequencerRegisters,
                          .values = {0, 0, 0x0F}};
  uint8_t colour_select_ = 0;
  bool retrace_ = false;
  std::array<uint8_t, 80 * 25 * 2> text_{};
};

}  // namespace pc
