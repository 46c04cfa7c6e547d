// The video BIOS: INT 10h on the machine's adapter.
//
// Its state lives where the IBM BIOS keeps it, in the BIOS data area (mode,
// columns, page size and start, cursor positions and shape, active page,
// CRTC port, mode and palette register values, rows and character height),
// so a program that reads those bytes sees what the BIOS did.
#pragma once

#include <cstdint>
#include <string>

#include "sys/regs.h"

namespace pc {

class Machine;
class VideoAdapter;
struct VideoMode;

class VideoBios {
 public:
  VideoBios(Machine& machine, VideoAdapter& adapter);
  // Points INT 10h at the BIOS and sets the start-up mode: 7 on Hercules,
  // 3 on the others.
  void install();

 private:
  // A rectangle of character cells, inclusive.
  struct Window {
    uint8_t top, left, bottom, right;
  };

  void video_service(sys::Regs& frame);
  // Logs, once, a call this BIOS leaves alone; the caller's registers stay.
  void not_modelled(const std::string& what);

  // Modes, cursor and pages (video_bios.cpp).
  const VideoMode* current_mode() const;
  bool ega_or_vga() const;
  void set_mode(uint8_t al);
  void set_cursor_shape(uint16_t shape);
  void set_cursor_position(uint8_t page, uint8_t row, uint8_t column);
  uint16_t cursor_position(uint8_t page) const;
  void select_page(uint8_t page);
  void alternate_select(sys::Regs& frame);

  // Characters, scrolling and the teletype (video_bios_text.cpp).
  void scroll(const sys::Regs& frame, bool up);
  void scroll_window(const VideoMode& mode, Window w, uint8_t lines, uint8_t fill, bool up);
  void read_character(sys::Regs& frame);
  void write_characters(const sys::Regs& frame, bool with_attribute);
  void teletype(uint8_t character, uint8_t colour);
  void beep();
  uint32_t cell_address(const VideoMode& mode, uint8_t page, uint16_t cell) const;

  // Characters and pixels in the graphics modes (video_bios_graphics.cpp).
  void draw_character(const VideoMode& mode, uint16_t cell, uint8_t character, uint8_t colour);
  uint8_t recognise_character(const VideoMode& mode, uint16_t cell);
  void scroll_pixels(const VideoMode& mode, Window w, uint8_t lines, uint8_t fill, bool up);
  void write_pixel(const sys::Regs& frame);
  void read_pixel(sys::Regs& frame);

  // Colours (video_bios_palette.cpp).
  void set_colour_palette(const sys::Regs& frame);
  void palette_service(sys::Regs& frame);

  uint8_t bda8(uint16_t offset) const;
  uint16_t bda16(uint16_t offset) const;
  void set_bda8(uint16_t offset, uint8_t value);
  void set_bda16(uint16_t offset, uint16_t value);

  Machine& machine_;
  VideoAdapter& adapter_;
};

}  // namespace pc
