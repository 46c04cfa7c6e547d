/*
 * Converts between the cursor registers and a TextCursor whose address is relative to the start
 * address, so the start address has to be set before set_cursor.
 */
#include "pc/video/crtc6845.h"

namespace pc {

namespace {
constexpr uint8_t kLineBits = 0x1F;
constexpr uint8_t kCursorOff = 0x20;  // 6845 cursor mode 01; EGA/VGA cursor disable
constexpr uint8_t kCursorModeBits = 0x60;
}  // namespace

void Crtc6845::load(std::span<const uint8_t> values) {
  for (size_t i = 0; i < values.size(); ++i) set(uint8_t(i), values[i]);
}

TextCursor Crtc6845::cursor() const {
  TextCursor c;
  const uint8_t start = regs_[kCursorStart];
  c.start_line = start & kLineBits;
  c.end_line = regs_[kCursorEnd] & kLineBits;
  if (rule_ == CursorRule::kMc6845) {
    // Modes 10 and 11 blink the cursor; the picture shows it steadily.
    c.visible = (start & kCursorModeBits) != kCursorOff;
  } else {
    c.visible = (start & kCursorOff) == 0 && c.start_line <= c.end_line;
  }
  // Modulo 65536: a location of 0F0h with start 100h gives FFF0h.
  c.address = uint16_t(cursor_location() - start_address());
  return c;
}

void Crtc6845::set_cursor(const TextCursor& cursor) {
  // Bit 5 alone hides the cursor under both rules; a visible one gets mode 00.
  regs_[kCursorStart] =
      uint8_t((cursor.start_line & kLineBits) | (cursor.visible ? 0 : kCursorOff));
  regs_[kCursorEnd] = cursor.end_line & kLineBits;
  set_pair(kCursorLocationHigh, uint16_t(start_address() + cursor.address));
}

}  // namespace pc
