#include "host/screen/text/glyph_byte.h"

#include "host/base/host_state.h"

namespace host {

void write_glyph_byte(HostData& h, uint16_t offset, uint8_t byte) {
  const ScreenState& s = h.screen;
  h.planes.forme[offset] = byte;
  if (s.colour_lock == 0x00) {
    h.planes.couleur[offset] = s.attribute;
    ops(h).draw_byte(byte, s.mapped_fg, s.mapped_bg, offset);
    return;
  }
  // Colour lock: the group keeps the colours it shows. Where the adapter
  // records colours (CGA) they are the pair it was last drawn with, which the
  // colour rules need not give again from the couleur byte's two colours.
  if (adapter_of(h).records_colours) {
    const uint8_t pair = h.cga_record[offset];
    ops(h).draw_byte(byte, uint8_t(pair >> 4), uint8_t(pair & 0x0F), offset);
  } else {
    const uint8_t couleur = h.planes.couleur[offset];
    ops(h).draw_byte(byte, s.colour_map[couleur >> 4], s.colour_map[couleur & 0x0F], offset);
  }
}

}  // namespace host
