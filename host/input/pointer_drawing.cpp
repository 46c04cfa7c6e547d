#include "host/input/pointer_drawing.h"

#include "host/screen/planes/colours.h"

namespace host {

namespace {

// The record lies in memory a client can write: an offset it spoiled, or a
// block whose right byte would be past the last group, reads as an empty
// group and draws nothing.
uint8_t forme(const HostData& h, uint16_t offset) {
  return offset < kPlaneSize ? h.planes.forme[offset] : 0;
}

// The colours a group shows, as draw_overlay_byte takes them.
uint8_t colours_of(const HostData& h, uint16_t offset) {
  return offset < kPlaneSize ? shown_colours(h, offset) : uint8_t(0);
}

void overlay(const HostData& h, uint8_t pattern, uint8_t colours, uint16_t offset) {
  if (offset >= kPlaneSize) return;
  ops(h).draw_overlay_byte(pattern, uint8_t(colours >> 4), uint8_t(colours & 0x0F), offset);
}

// The colours of the arrow over a group: the group's own, but with the
// foreground inverted when both are black or both white, so that the arrow
// shows; white is all the bits of an adapter colour (3 on CGA, 15
// elsewhere), so the inverse of one is the other.
uint8_t arrow_colours(const HostData& h, uint16_t offset) {
  const uint8_t colours = colours_of(h, offset);
  const uint8_t white = adapter_of(h).white;
  return colours == 0x00 || colours == uint8_t(white << 4 | white) ? uint8_t(colours ^ (white << 4))
                                                                   : colours;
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
    overlay(h, forme(h, at), colours_of(h, at), at);
    overlay(h, forme(h, right), colours_of(h, right), right);
  }
}

}  // namespace host
