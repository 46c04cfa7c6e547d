// INT 10h's character services: scrolling (06h, 07h), reading and writing at
// the cursor (08h, 09h, 0Ah) and the teletype (0Eh), with its bell.
#include <algorithm>
#include <cstring>

#include "pc/bios/video_bios.h"
#include "pc/bios/video_modes.h"
#include "pc/core/bios_data_area.h"
#include "pc/machine.h"

namespace pc {

namespace {

constexpr uint8_t kBell = 0x07;
constexpr uint8_t kBackspace = 0x08;
constexpr uint8_t kLineFeed = 0x0A;
constexpr uint8_t kCarriageReturn = 0x0D;

// The bell: PIT channel 2 in mode 3 (square wave), low then high byte, at
// the divisor of the IBM BIOS's beep, 1193182 / 1331 = 896 Hz, with the timer
// gate and the speaker data bits of port 61h set for a quarter second.
constexpr uint16_t kTimerChannel2 = 0x42;
constexpr uint16_t kTimerControl = 0x43;
constexpr uint16_t kSystemControl = 0x61;
constexpr uint8_t kChannel2SquareWave = 0xB6;
constexpr uint16_t kBeepDivisor = 1331;
constexpr uint8_t kSpeakerGates = 0x03;
constexpr int64_t kBeepNs = 250'000'000;

}  // namespace

uint32_t VideoBios::cell_address(const VideoMode& mode, uint8_t page, uint16_t cell) const {
  // Offsets stay inside the video segment, as the BIOS's 16-bit pointer does.
  return mode.memory + uint16_t(page * mode.page_size + cell * 2);
}

void VideoBios::scroll(const sys::Regs& f, bool up) {
  const VideoMode* mode = current_mode();
  if (mode == nullptr) return;
  Window w{f.ch(), f.cl(), std::min<uint8_t>(f.dh(), uint8_t(mode->rows - 1)),
           std::min<uint8_t>(f.dl(), uint8_t(mode->columns - 1))};
  if (w.top > w.bottom || w.left > w.right) return;
  scroll_window(*mode, w, f.al(), f.bh(), up);
}

// Moves the window's lines by `lines` (all of them, clearing the window, for
// 0 or more than it has) and fills the lines it uncovers with `fill`: the
// attribute of blank cells in text modes, the pixel value in graphics modes.
// Scrolling acts on the active page.
void VideoBios::scroll_window(const VideoMode& mode, Window w, uint8_t lines, uint8_t fill,
                              bool up) {
  const int height = w.bottom - w.top + 1;
  if (lines == 0 || lines > height) lines = uint8_t(height);
  if (!mode.text) {
    scroll_pixels(mode, w, lines, fill, up);
    return;
  }
  uint8_t* memory = machine_.memory().bytes();
  const uint8_t page = bda8(bda::kActivePage);
  const size_t width_bytes = size_t(w.right - w.left + 1) * 2;
  for (int i = 0; i < height; ++i) {
    const int row = up ? w.top + i : w.bottom - i;
    const int source = up ? row + lines : row - lines;
    uint8_t* to = memory + cell_address(mode, page, uint16_t(row * mode.columns + w.left));
    if (source >= w.top && source <= w.bottom) {
      std::memmove(to, memory + cell_address(mode, page, uint16_t(source * mode.columns + w.left)),
                   width_bytes);
    } else {
      for (size_t b = 0; b < width_bytes; b += 2) {
        to[b] = ' ';
        to[b + 1] = fill;
      }
    }
  }
}

void VideoBios::read_character(sys::Regs& f) {
  const VideoMode* mode = current_mode();
  if (mode == nullptr) return;
  const uint16_t at = cursor_position(f.bh());
  const uint16_t cell = uint16_t((at >> 8) * mode->columns + (at & 0xFF));
  if (!mode->text) {
    f.ax = recognise_character(*mode, cell);
    return;
  }
  const uint8_t* memory = machine_.memory().bytes();
  const uint32_t address = cell_address(*mode, f.bh() & 7, cell);
  f.al() = memory[address];
  f.ah() = memory[address + 1];
}

// AL the character, BL its attribute (or, in graphics modes, its colour with
// bit 7 asking for XOR), CX the count, BH the page. The cursor stays.
void VideoBios::write_characters(const sys::Regs& f, bool with_attribute) {
  const VideoMode* mode = current_mode();
  if (mode == nullptr) return;
  const uint16_t at = cursor_position(f.bh());
  const uint16_t cell = uint16_t((at >> 8) * mode->columns + (at & 0xFF));
  if (!mode->text) {
    const int cells = mode->columns * mode->rows;
    for (int i = 0; i < f.cx && cell + i < cells; ++i) {
      draw_character(*mode, uint16_t(cell + i), f.al(), f.bl());
    }
    return;
  }
  uint8_t* memory = machine_.memory().bytes();
  for (uint32_t i = 0; i < f.cx; ++i) {
    const uint32_t address = cell_address(*mode, f.bh() & 7, uint16_t(cell + i));
    memory[address] = f.al();
    if (with_attribute) memory[address + 1] = f.bl();
  }
}

// AL the character, BL its colour in graphics modes; on the active page, as
// the IBM BIOS does whatever BH says. A text-mode character keeps the
// attribute of its cell. Past the bottom line the page scrolls up, the new
// line taking the attribute of the cell at the cursor.
void VideoBios::teletype(uint8_t character, uint8_t colour) {
  const VideoMode* mode = current_mode();
  if (mode == nullptr) return;
  const uint8_t page = bda8(bda::kActivePage);
  const uint16_t at = cursor_position(page);
  int row = at >> 8;
  int column = at & 0xFF;
  switch (character) {
    case kBell:
      beep();
      return;
    case kBackspace:
      if (column > 0) --column;
      break;
    case kCarriageReturn:
      column = 0;
      break;
    case kLineFeed:
      ++row;
      break;
    default: {
      const uint16_t cell = uint16_t(row * mode->columns + column);
      if (mode->text) {
        machine_.memory().bytes()[cell_address(*mode, page, cell)] = character;
      } else {
        draw_character(*mode, cell, character, colour);
      }
      if (++column >= mode->columns) {
        column = 0;
        ++row;
      }
      break;
    }
  }
  if (row >= mode->rows) {
    row = mode->rows - 1;
    const uint8_t fill =
        mode->text
            ? machine_.memory()
                  .bytes()[cell_address(*mode, page, uint16_t(row * mode->columns + column)) + 1]
            : 0;
    scroll_window(*mode, Window{0, 0, uint8_t(mode->rows - 1), uint8_t(mode->columns - 1)}, 1, fill,
                  true);
  }
  set_cursor_position(page, uint8_t(row), uint8_t(column));
}

void VideoBios::beep() {
  IoBus& io = machine_.io();
  io.write8(kTimerControl, kChannel2SquareWave);
  io.write8(kTimerChannel2, uint8_t(kBeepDivisor & 0xFF));
  io.write8(kTimerChannel2, uint8_t(kBeepDivisor >> 8));
  io.write8(kSystemControl, uint8_t(io.read8(kSystemControl) | kSpeakerGates));
  // The BIOS waits with interrupts enabled, so the clock keeps ticking.
  machine_.set_interrupt_flag(true);
  machine_.wait_until(machine_.clock().now_ns() + kBeepNs);
  io.write8(kSystemControl, uint8_t(io.read8(kSystemControl) & ~kSpeakerGates));
}

}  // namespace pc
