/*
 * Connects the index and data ports to the register array, and translates between raw cursor
 * registers and the TextCursor that adapters use. The card calls attach() before detach(), which
 * finds its ports from the stored index port.
 */
#include "pc/video/crtc6845.h"

namespace pc {

namespace {
constexpr uint8_t kLineBits = 0x1F;
constexpr uint8_t kCursorOff = 0x20;  // 6845 cursor mode 01; EGA/VGA cursor disable
constexpr uint8_t kCursorModeBits = 0x60;
}  // namespace

void Crtc6845::attach(IoBus& io, uint16_t index_port) {
  // Set before the register file is handed to the bus, and compared again in port_read() and
  // port_write().
  registers_.index_port = index_port;
  io.attach(index_port, uint16_t(index_port + 1), this);
  io.attach_register_file(&registers_);
}

void Crtc6845::detach(IoBus& io) {
  const auto index_port = uint16_t(registers_.index_port);
  io.detach(index_port, uint16_t(index_port + 1));
}

uint8_t Crtc6845::port_read(uint16_t port) {
  return port == registers_.index_port ? selected() : read();
}

void Crtc6845::port_write(uint16_t port, uint8_t value) {
  if (port == registers_.index_port) {
    select(value);
  } else {
    write(value);
  }
}

// A 16-entry table leaves the light pen registers 10h and 11h as they were.
void Crtc6845::load(std::span<const uint8_t> values) {
  for (size_t i = 0; i < values.size(); ++i) set(uint8_t(i), values[i]);
}

TextCursor Crtc6845::cursor() const {
  TextCursor c;
  const auto start = uint8_t(registers_.values[kCursorStart]);
  c.start_line = start & kLineBits;
  c.end_line = registers_.values[kCursorEnd] & kLineBits;
  if (rule_ == CursorRule::kMc6845) {
    // Modes 10 and 11 blink the cursor; the picture shows it steadily.
    c.visible = (start & kCursorModeBits) != kCursorOff;
  } else {
    // A start value of 60h hides the cursor here, but shows it under the 6845 rule.
    c.visible = (start & kCursorOff) == 0 && c.start_line <= c.end_line;
  }
  // Location 7D5h with start 7D0h gives cell 5; a location before the start wraps to a large
  // address.
  c.address = uint16_t(cursor_location() - start_address());
  return c;
}

void Crtc6845::set_cursor(const TextCursor& cursor) {
  registers_.values[kCursorStart] =
      uint8_t((cursor.start_line & kLineBits) | (cursor.visible ? 0 : kCursorOff));
  registers_.values[kCursorEnd] = cursor.end_line & kLineBits;
  set_pair(kCursorLocationHigh, uint16_t(start_address() + cursor.address));
}

}  // namespace pc
