#include "host/screen/graphics/read_point_colour.h"

#include "host/base/host_state.h"
#include "host/base/screen_geometry.h"

namespace host {

namespace {

// What a pixel off the screen reads as: not set, on background 0, as the
// border of an empty screen looks.
constexpr int8_t kOffScreen = -1;

}  // namespace

// Coordinates come from the client as 16-bit words; taken unsigned, a
// negative x or y falls above 319 or 199 and is off the screen too.
int8_t read_point_colour(const HostData& h, uint16_t x, uint16_t y) {
  if (x >= kScreenWidth || y >= kScreenHeight) return kOffScreen;
  const uint16_t offset = uint16_t(y * kBytesPerLine + x / 8);
  const uint8_t colours = h.planes.couleur[offset];
  if ((h.planes.forme[offset] & (0x80 >> (x % 8))) != 0) return int8_t(colours >> 4);
  return int8_t(-int8_t(colours & 0x0F) - 1);
}

void service_point_colour(sys::Regs& frame) {
  frame.al() = uint8_t(read_point_colour(state(), frame.si, frame.cl()));
}

}  // namespace host
