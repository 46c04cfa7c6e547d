// A display adapter: its video memory, its registers on the I/O ports, and the
// picture it shows.
//
// The BIOS (video_bios) sets modes and palettes through the methods below, as
// a real BIOS programs the adapter's registers; programs reach the same
// adapter through ports and video memory.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "pc/core/io_bus.h"
#include "pc/video/adapter_kind.h"
#include "pc/video/picture.h"

namespace pc {

class Machine;

// The text cursor as the CRT controller shows it.
struct TextCursor {
  bool visible = true;
  uint16_t address = 0;  // character cell index from the start of video memory shown
  uint8_t start_line = 6;
  uint8_t end_line = 7;
};

class VideoAdapter : public PortDevice {
 public:
  ~VideoAdapter() override = default;

  virtual AdapterKind kind() const = 0;

  // The BIOS video modes this adapter's BIOS knows: 3, 4 (and 0Dh on EGA and
  // VGA) for colour adapters, 7 for Hercules.
  virtual bool supports_mode(uint8_t mode) const = 0;
  // Programs the registers for a BIOS mode, and clears video memory unless
  // told not to (bit 7 of AL in INT 10h function 00h).
  virtual void set_mode(uint8_t mode, bool clear_memory) = 0;

  // Palette: on EGA and VGA the attribute controller's 16 six-bit palette
  // registers and the border (overscan) register; others ignore these.
  virtual void set_palette_register(uint8_t index, uint8_t value) = 0;
  virtual uint8_t palette_register(uint8_t index) const = 0;
  virtual void set_border(uint8_t value) = 0;
  virtual uint8_t border() const = 0;
  // The CGA colour select value (port 3D9h): bits 0-3 background, bit 4
  // intensity, bit 5 palette. EGA and VGA derive mode 4's palette from it.
  virtual void set_colour_select(uint8_t value) = 0;
  virtual uint8_t colour_select() const = 0;

  // The CRT controller's cursor registers, which the BIOS programs.
  virtual void set_cursor(const TextCursor& cursor) = 0;
  virtual TextCursor cursor() const = 0;
  // Start of the displayed page, in bytes from the start of video memory.
  virtual void set_display_start(uint16_t byte_offset) = 0;

  // A pixel of the current graphics mode (4 or 0Dh), as the BIOS reads and
  // writes it; x and y outside the mode's screen are ignored (read gives 0).
  virtual uint8_t read_pixel(uint16_t x, uint16_t y) = 0;
  virtual void write_pixel(uint16_t x, uint16_t y, uint8_t colour, bool exclusive_or) = 0;

  // The picture shown now, at the adapter's own resolution.
  virtual void render(Picture& picture) = 0;

  // A number that moves whenever the picture may have changed since it was
  // last asked (a register, the mode, the palette, video memory), so that a
  // front end tells a still picture without rendering it. It may move while
  // the picture stays, never the other way round.
  uint64_t picture_version();

 protected:
  // A register, the mode or video memory the adapter sees was written.
  void touch() { ++touches_; }
  // Video memory in plain RAM, which programs write without the adapter
  // seeing it (the CGA layout at B800h, Hercules' B000h): compared with a
  // copy instead. Empty when there is none.
  virtual const uint8_t* plain_memory(uint32_t* size) = 0;
  // Writes the adapter counts elsewhere (the EGA's planes).
  virtual uint64_t other_touches() const { return 0; }

 private:
  uint64_t touches_ = 0;
  uint64_t memory_changes_ = 0;
  std::vector<uint8_t> memory_seen_;
};

std::unique_ptr<VideoAdapter> make_video_adapter(AdapterKind kind, Machine& machine);

}  // namespace pc
