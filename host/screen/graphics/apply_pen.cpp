#include "host/screen/graphics/apply_pen.h"

#include "host/base/host_state.h"

namespace host {

namespace {

constexpr int8_t kExclusiveOrPen = int8_t(0x80);
constexpr uint8_t kInvertPixel = 0xFF;

uint8_t high_nibble(uint8_t b) {
  return uint8_t(b >> 4);
}
uint8_t low_nibble(uint8_t b) {
  return uint8_t(b & 0x0F);
}

struct Shown {
  uint8_t hi;
  uint8_t lo;
};

// The colours the group shows already, where the adapter records colours
// (CGA): the pair it was last drawn with, which the colour rules need not
// give again from the couleur byte's two colours.
Shown recorded_pair(const HostData& h, uint16_t offset) {
  const uint8_t pair = h.cga_record[offset];
  return {high_nibble(pair), low_nibble(pair)};
}

}  // namespace

void apply_pen(HostData& h, const AdapterOps& adapter, uint8_t mask, uint16_t offset, uint16_t x,
               uint16_t y) {
  ScreenState& s = h.screen;
  const bool records = adapter.records_colours;
  const bool no_bleed = h.shell.options.no_bleed != 0x00;
  uint8_t forme = h.planes.forme[offset];
  uint8_t couleur = h.planes.couleur[offset];
  Shown shown{};
  if (s.pen == kExclusiveOrPen && s.colour_lock == 0xFF) {
    // Colour lock turns the exclusive-or into a clear, as the MO5 does, and
    // the group keeps its colours as numbers: EGA shows the nibbles as they are.
    forme = uint8_t(forme & ~mask);
    shown = records ? recorded_pair(h, offset) : Shown{high_nibble(couleur), low_nibble(couleur)};
  } else if (s.pen == kExclusiveOrPen) {
    s.collision = uint8_t(s.collision | (forme & mask));
    forme = uint8_t(forme ^ mask);
    shown = records ? recorded_pair(h, offset)
                    : Shown{s.colour_map[high_nibble(couleur)], s.colour_map[low_nibble(couleur)]};
  } else if (s.pen < 0) {
    // fg_colour holds -(c + 1) for background colour c, the pen -(a + 1) for
    // its adapter colour a.
    forme = uint8_t(forme & ~mask);
    couleur = uint8_t((couleur & 0xF0) | low_nibble(uint8_t(-s.fg_colour - 1)));
    const auto background = uint8_t(-s.pen - 1);
    shown = {no_bleed ? background : s.colour_map[high_nibble(couleur)], background};
  } else {
    const uint8_t old_background = low_nibble(couleur);
    forme = uint8_t(forme | mask);
    couleur = uint8_t(low_nibble(uint8_t(s.fg_colour)) << 4 | old_background);
    shown = {uint8_t(s.pen), s.colour_map[old_background]};
    // On CGA four adapter colours serve sixteen MO5 colours: new pixels that
    // would vanish into a background of another MO5 colour take the
    // substitute instead.
    if (records && old_background != uint8_t(s.fg_colour) && shown.hi == shown.lo) {
      shown.hi = s.alt_colour[low_nibble(shown.hi)];
    }
  }
  h.planes.couleur[offset] = couleur;
  if (records) h.cga_record[offset] = uint8_t(low_nibble(shown.hi) << 4 | low_nibble(shown.lo));
  h.planes.forme[offset] = forme;

  if (!no_bleed) {
    ops(h).draw_byte(forme, shown.hi, shown.lo, offset);
    return;
  }
  uint8_t colour = shown.hi;
  if (s.pen == kExclusiveOrPen) {
    colour = kInvertPixel;
  } else if (h.shell.options.monochrome != 0) {
    colour = adapter.monochrome_foreground;
  }
  ops(h).plot_pixel(x, y, colour);
}

}  // namespace host
