#include "pc/bios/video_bios.h"

#include <string>

#include "pc/bios/video_modes.h"
#include "pc/core/bios_data_area.h"
#include "pc/core/hex_text.h"
#include "pc/machine.h"
#include "pc/video/video_adapter.h"

namespace pc {

namespace {

constexpr uint16_t kColourCrtc = 0x3D4;
constexpr uint16_t kMonochromeCrtc = 0x3B4;
// What the IBM BIOS writes to the CGA colour select for every mode but 6.
constexpr uint8_t kBiosColourSelect = 0x30;
constexpr uint8_t kCursorOff = 0x20;  // bit 5 of the start line
constexpr uint8_t kLineBits = 0x1F;
constexpr uint8_t kDoNotClear = 0x80;  // bit 7 of AL in function 00h

// Function 12h BL=10h on an EGA or VGA with 256 KiB and an enhanced colour
// display: BH 0 colour, BL 3 (256 KiB), CH feature bits 0, CL switches 1001b.
constexpr uint8_t kEgaMemory256k = 0x03;
constexpr uint8_t kEgaSwitches = 0x09;

// The cursor lines the EGA and VGA BIOS program for a shape given in the
// CGA's 8-line terms, as their cursor emulation does: a thin cursor at the
// bottom of the cell stays as thick on the cell's underline line, one from
// the top line reaches the bottom, one from the middle covers the lower
// half; a shape in the upper half, or one already past line 7, is kept.
TextCursor emulated_lines(uint8_t start, uint8_t end, uint8_t height) {
  TextCursor c;
  c.start_line = start;
  c.end_line = end;
  if (height <= 8 || start > 7 || end > 7 || end <= 3) return c;
  if (start + 2 >= end) {
    c.end_line = uint8_t(height - 2);
    c.start_line = uint8_t(c.end_line - (end - start));
  } else if (start <= 2) {
    c.end_line = uint8_t(height - 1);
  } else {
    c.start_line = uint8_t(height / 2);
    c.end_line = uint8_t(height - 1);
  }
  return c;
}

}  // namespace

VideoBios::VideoBios(Machine& machine, VideoAdapter& adapter)
    : machine_(machine), adapter_(adapter) {}

void VideoBios::install() {
  machine_.set_vector(
      0x10, machine_.add_routine("BIOS video", [this](sys::Regs& frame) { video_service(frame); }));
  set_mode(adapter_.kind() == AdapterKind::kHercules ? 0x07 : 0x03);
}

void VideoBios::video_service(sys::Regs& f) {
  switch (f.ah()) {
    case 0x00:
      set_mode(f.al());
      break;
    case 0x01:
      set_cursor_shape(f.cx);
      break;
    case 0x02:
      set_cursor_position(f.bh(), f.dh(), f.dl());
      break;
    case 0x03:
      f.dx = cursor_position(f.bh());
      f.cx = bda16(bda::kCursorShape);
      break;
    case 0x05:
      select_page(f.al());
      break;
    case 0x06:
      scroll(f, true);
      break;
    case 0x07:
      scroll(f, false);
      break;
    case 0x08:
      read_character(f);
      break;
    case 0x09:
      write_characters(f, true);
      break;
    case 0x0A:
      write_characters(f, false);
      break;
    case 0x0B:
      set_colour_palette(f);
      break;
    case 0x0C:
      write_pixel(f);
      break;
    case 0x0D:
      read_pixel(f);
      break;
    case 0x0E:
      teletype(f.al(), f.bl());
      break;
    case 0x0F:
      f.al() = bda8(bda::kVideoMode);
      f.ah() = uint8_t(bda16(bda::kColumns));
      f.bh() = bda8(bda::kActivePage);
      break;
    case 0x10:
      palette_service(f);
      break;
    case 0x12:
      alternate_select(f);
      break;
    default:
      not_modelled("function " + hex_byte(f.ah()));
      break;
  }
}

void VideoBios::not_modelled(const std::string& what) {
  machine_.log().write_once("int 10h " + what, "video BIOS: INT 10h " + what +
                                                   " is not modelled on " +
                                                   adapter_name(adapter_.kind()) + "; ignored");
}

const VideoMode* VideoBios::current_mode() const {
  return find_video_mode(bda8(bda::kVideoMode));
}

bool VideoBios::ega_or_vga() const {
  return adapter_.kind() == AdapterKind::kEga || adapter_.kind() == AdapterKind::kVga;
}

void VideoBios::set_mode(uint8_t al) {
  const uint8_t number = al & uint8_t(~kDoNotClear);
  const VideoMode* mode = find_video_mode(number);
  if (mode == nullptr || !adapter_.supports_mode(number)) {
    not_modelled("mode " + hex_byte(number));
    return;
  }
  adapter_.set_mode(number, !(al & kDoNotClear));
  const AdapterKind kind = adapter_.kind();

  set_bda8(bda::kVideoMode, number);
  set_bda16(bda::kColumns, mode->columns);
  set_bda16(bda::kPageSize, mode->page_size);
  set_bda16(bda::kPageStart, 0);
  for (uint16_t page = 0; page < 8; ++page)
    set_bda16(uint16_t(bda::kCursorPositions + 2 * page), 0);
  set_bda8(bda::kActivePage, 0);
  set_bda16(bda::kCrtcPort, kind == AdapterKind::kHercules ? kMonochromeCrtc : kColourCrtc);
  if (mode->mode_control >= 0) set_bda8(bda::kModeControl, uint8_t(mode->mode_control));
  set_bda8(bda::kCgaPalette, kBiosColourSelect);
  set_bda8(bda::kRowsMinusOne, uint8_t(mode->rows - 1));
  set_bda16(bda::kCharHeight, character_height(*mode, kind));

  adapter_.set_display_start(0);
  set_cursor_shape(mode->cursor_shape);
  set_cursor_position(0, 0, 0);
}

void VideoBios::set_cursor_shape(uint16_t shape) {
  set_bda16(bda::kCursorShape, shape);
  const uint8_t start = uint8_t(shape >> 8);
  const uint8_t end = uint8_t(shape);
  TextCursor c = adapter_.cursor();
  const TextCursor lines =
      ega_or_vga() ? emulated_lines(start & kLineBits, end & kLineBits, bda8(bda::kCharHeight))
                   : TextCursor{true, 0, uint8_t(start & kLineBits), uint8_t(end & kLineBits)};
  c.start_line = lines.start_line;
  c.end_line = lines.end_line;
  c.visible = !(start & kCursorOff) && (start & kLineBits) <= (end & kLineBits);
  adapter_.set_cursor(c);
}

uint16_t VideoBios::cursor_position(uint8_t page) const {
  return bda16(uint16_t(bda::kCursorPositions + 2 * (page & 7)));
}

void VideoBios::set_cursor_position(uint8_t page, uint8_t row, uint8_t column) {
  page &= 7;
  set_bda16(uint16_t(bda::kCursorPositions + 2 * page), uint16_t(row << 8 | column));
  if (page != bda8(bda::kActivePage)) return;
  // The CRTC shows the cursor relative to the start of the page it displays.
  TextCursor c = adapter_.cursor();
  c.address = uint16_t(row * bda16(bda::kColumns) + column);
  adapter_.set_cursor(c);
}

void VideoBios::select_page(uint8_t page) {
  const VideoMode* mode = current_mode();
  if (mode == nullptr || page >= page_count(*mode, adapter_.kind())) {
    not_modelled("display page " + std::to_string(page) + " of mode " +
                 hex_byte(bda8(bda::kVideoMode)));
    return;
  }
  const uint16_t start = uint16_t(page * mode->page_size);
  set_bda8(bda::kActivePage, page);
  set_bda16(bda::kPageStart, start);
  adapter_.set_display_start(start);
  const uint16_t at = cursor_position(page);
  set_cursor_position(page, uint8_t(at >> 8), uint8_t(at));
}

void VideoBios::alternate_select(sys::Regs& f) {
  // A CGA or monochrome BIOS has no function 12h: it returns with the
  // registers untouched, which is how programs tell an EGA is not there.
  if (!ega_or_vga()) return;
  if (f.bl() != 0x10) {
    not_modelled("function 12h BL=" + hex_byte(f.bl()));
    return;
  }
  f.bh() = 0;
  f.bl() = kEgaMemory256k;
  f.ch() = 0;
  f.cl() = kEgaSwitches;
}

uint8_t VideoBios::bda8(uint16_t offset) const {
  return machine_.memory().bytes()[bda::at(offset)];
}
uint16_t VideoBios::bda16(uint16_t offset) const {
  return machine_.memory().raw16(bda::at(offset));
}
void VideoBios::set_bda8(uint16_t offset, uint8_t value) {
  machine_.memory().bytes()[bda::at(offset)] = value;
}
void VideoBios::set_bda16(uint16_t offset, uint16_t value) {
  machine_.memory().set_raw16(bda::at(offset), value);
}

}  // namespace pc
