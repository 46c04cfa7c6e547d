// INT 10h in the graphics modes (4 and 0Dh): pixels (0Ch, 0Dh), and the
// characters that the character services draw there in 8x8 cells.
#include <cstring>

#include "pc/bios/video_bios.h"
#include "pc/bios/video_modes.h"
#include "pc/machine.h"
#include "pc/video/font_data.h"
#include "pc/video/video_adapter.h"

namespace pc {

namespace {

constexpr int kCell = 8;
constexpr uint8_t kExclusiveOr = 0x80;  // bit 7 of a colour: XOR it into the picture

}  // namespace

// A lit dot takes the colour; an unlit one is cleared to 0, unless the
// colour asks for XOR, which leaves what is under the unlit dots.
void VideoBios::draw_character(const VideoMode& mode, uint16_t cell, uint8_t character,
                               uint8_t colour) {
  const int x0 = (cell % mode.columns) * kCell;
  const int y0 = (cell / mode.columns) * kCell;
  if (y0 >= mode.rows * kCell) return;
  const bool exclusive_or = (colour & kExclusiveOr) != 0;
  const uint8_t value = colour & mode.colour_bits;
  const uint8_t* glyph = font::glyph(font::k8x8.data(), kCell, character);
  for (int line = 0; line < kCell; ++line) {
    for (int dot = 0; dot < kCell; ++dot) {
      const auto x = uint16_t(x0 + dot);
      const auto y = uint16_t(y0 + line);
      if ((glyph[line] >> (7 - dot)) & 1) {
        adapter_.write_pixel(x, y, value, exclusive_or);
      } else if (!exclusive_or) {
        adapter_.write_pixel(x, y, 0, false);
      }
    }
  }
}

// As the IBM BIOS reads a character in graphics modes: the cell's dots that
// are not background, matched against the font from code 0 up; 0 when none
// matches.
uint8_t VideoBios::recognise_character(const VideoMode& mode, uint16_t cell) {
  const int x0 = (cell % mode.columns) * kCell;
  const int y0 = (cell / mode.columns) * kCell;
  uint8_t dots[kCell] = {};
  for (int line = 0; line < kCell; ++line) {
    for (int dot = 0; dot < kCell; ++dot) {
      if (adapter_.read_pixel(uint16_t(x0 + dot), uint16_t(y0 + line)) != 0) {
        dots[line] = uint8_t(dots[line] | (0x80 >> dot));
      }
    }
  }
  for (int code = 0; code < font::kGlyphs; ++code) {
    if (std::memcmp(font::glyph(font::k8x8.data(), kCell, uint8_t(code)), dots, kCell) == 0) {
      return uint8_t(code);
    }
  }
  return 0;
}

void VideoBios::scroll_pixels(const VideoMode& mode, Window w, uint8_t lines, uint8_t fill,
                              bool up) {
  const int left = w.left * kCell;
  const int right = (w.right + 1) * kCell;
  const int top = w.top * kCell;
  const int bottom = (w.bottom + 1) * kCell;
  const int shift = lines * kCell;
  const uint8_t value = fill & mode.colour_bits;
  for (int i = 0; i < bottom - top; ++i) {
    const int y = up ? top + i : bottom - 1 - i;
    const int source = up ? y + shift : y - shift;
    const bool inside = source >= top && source < bottom;
    for (int x = left; x < right; ++x) {
      const uint8_t pixel = inside ? adapter_.read_pixel(uint16_t(x), uint16_t(source)) : value;
      adapter_.write_pixel(uint16_t(x), uint16_t(y), pixel, false);
    }
  }
}

// AL the colour (bit 7: XOR it), CX the column, DX the line.
void VideoBios::write_pixel(const sys::Regs& f) {
  const VideoMode* mode = current_mode();
  if (mode == nullptr || mode->text) {
    not_modelled("function 0Ch in a text mode");
    return;
  }
  adapter_.write_pixel(f.cx, f.dx, f.al() & mode->colour_bits, (f.al() & kExclusiveOr) != 0);
}

void VideoBios::read_pixel(sys::Regs& f) {
  const VideoMode* mode = current_mode();
  if (mode == nullptr || mode->text) {
    not_modelled("function 0Dh in a text mode");
    return;
  }
  f.al() = adapter_.read_pixel(f.cx, f.dx);
}

}  // namespace pc
