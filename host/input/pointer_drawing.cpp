#include "host/input/pointer_drawing.h"

namespace host {

namespace {

// The record lies in memory a client can write: an offset it spoiled, or a
// block whose right byte would be past the last group, reads as an empty
// group and draws nothing.
uint8_t forme(const HostData& h, uint16_t offset) {
  return offset < kPlaneSize ? h.planes.forme[offset] : 0;
}

// The colours a group shows, as draw_overlay_byte takes them: on CGA the
// adapter colours it was drawn with, elsewhere the MO5 colour numbers, which
// are adapter colours there already.
uint8_t shown_colours(const HostData& h, uint16_t offset) {
  if (offset >= kPlaneSize) return 0;
  return h.shell.options.adapter == kCga ? h.cga_record[offset] : h.planes.couleur[offset];
}

void overlay(const HostData& h, uint8_t pattern, uint8_t colours, uint16_t offset) {
  if (offset >= kPlaneSize) return;
  ops(h).draw_overlay_byte(pattern, uint8_t(colours >> 4), uint8_t(colours & 0x0F), offset);
}

// The colours of the arrow over a group: the group's own, but with the
// foreground inverted when both are black or both white, so that the arrow
// shows. CGA's colours are 0..3: its white is 3, and the inverse of one is
// the other.
uint8_t arrow_colours(const HostData& h, uint16_t offset) {
  const uint8_t colours = shown_colours(h, offset);
  if (h.shell.options.adapter == kCga) {
    return colours == 0x00 || colours == 0x33 ? uint8_t(colours ^ 0x30) : colours;
  }
  return colours == 0x00 || colours == 0xFF ? uint8_t(colours ^ 0xF0) : colours;
}

}  // namespace

void draw_pointer(const HostData& h) {
  const PointerState& p = h.pointer;
  uint16_t at = p.offset;
  for (uint8_t line = 0; line < kPointerLines; ++line, at = uint16_t(at + kBytesPerLine)) {
    // The right byte takes the left byte's colours, not its own.
    const uint8_t colours = arrow_colours(h, at);
    const uint16_t right = uint16_t(at + 1);
    overlay(h, uint8_t(forme(h, at) ^ (p.rows[line] >> 8)), colours, at);
    overlay(h, uint8_t(forme(h, right) ^ (p.rows[line] & 0xFF)), colours, right);
  }
}

void erase_pointer(const HostData& h) {
  uint16_t at = h.pointer.offset;
  for (uint8_t line = 0; line < kPointerLines; ++line, at = uint16_t(at + kBytesPerLine)) {
    const uint16_t right = uint16_t(at + 1);
    overlay(h, forme(h, at), shown_colours(h, at), at);
    overlay(h, forme(h, right), shown_colours(h, right), right);
  }
}

}  // namespace host
