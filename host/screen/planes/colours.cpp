#include "host/screen/planes/colours.h"

#include "api/bios_video.h"
#include "host/base/bios_video.h"
#include "host/base/host_state.h"
#include "host/screen/text/cursor.h"

namespace host {

namespace {

// Colours reach the tables as client bytes; only their low nibble can name one
// of the 16 entries, so a larger value is taken modulo 16 rather than read
// past a table.
constexpr uint8_t kColourMask = 0x0F;

uint8_t low_nibble(uint8_t b) {
  return uint8_t(b & 0x0F);
}
uint8_t high_nibble(uint8_t b) {
  return uint8_t(b >> 4);
}

// Services 1 and 8: one entry of a 16-byte table exchanged.
void exchange_table_entry(uint8_t (&table)[16], sys::Regs& frame) {
  if (frame.si > 15) {
    frame.si = 0xFFFF;
    return;
  }
  const uint8_t previous = table[frame.si];
  table[frame.si] = frame.cl();
  frame.si = previous;
}

}  // namespace

uint8_t foreground_rule(const HostData& h, uint8_t c) {
  const ScreenState& s = h.screen;
  c &= kColourMask;
  if (!adapter_of(h).records_colours) return s.colour_map[c];
  if (c == low_nibble(s.attribute)) return s.mapped_bg;
  if (s.colour_map[c] == s.mapped_bg) return s.alt_colour[s.mapped_bg & kColourMask];
  return s.colour_map[c];
}

uint8_t background_rule(const HostData& h, uint8_t c) {
  const ScreenState& s = h.screen;
  c &= kColourMask;
  if (!adapter_of(h).records_colours) return s.colour_map[c];
  if (c == high_nibble(s.attribute)) return s.mapped_fg;
  if (s.colour_map[c] == s.mapped_fg) return s.alt_colour[s.mapped_fg & kColourMask];
  return s.colour_map[c];
}

uint8_t shown_colours(const HostData& h, uint16_t offset) {
  return adapter_of(h).records_colours ? h.cga_record[offset] : h.planes.couleur[offset];
}

uint8_t foreground_rule(uint8_t c) {
  return foreground_rule(state(), c);
}
uint8_t background_rule(uint8_t c) {
  return background_rule(state(), c);
}

void service_set_colour_map(sys::Regs& frame) {
  exchange_table_entry(state().screen.colour_map, frame);
}

void service_set_alt_colour(sys::Regs& frame) {
  exchange_table_entry(state().screen.alt_colour, frame);
}

void service_set_colours(sys::Regs& frame) {
  HostData& h = state();
  ScreenState& s = h.screen;
  const uint8_t fg = uint8_t(frame.si & kColourMask);
  const uint8_t bg = uint8_t(frame.cx & kColourMask);
  const int8_t border = int8_t(frame.al());
  hide_cursor();
  // The foreground is chosen against the old colours, the background against
  // the new foreground: on CGA the two then never share an adapter colour.
  s.mapped_fg = foreground_rule(h, fg);
  s.attribute = uint8_t(fg << 4 | low_nibble(s.attribute));
  s.pen = int8_t(s.mapped_fg);
  s.mapped_bg = background_rule(h, bg);
  s.attribute = uint8_t((s.attribute & 0xF0) | bg);
  s.fg_colour = int8_t(fg);
  s.bg_colour = bg;

  // A text window outside the screen (its bounds come from the client's
  // position sequences) is recoloured only where it overlaps the planes.
  const int16_t start = s.text_window_start < 0 ? int16_t(0) : s.text_window_start;
  const int16_t end =
      s.text_window_end > int16_t(kPlaneSize) ? int16_t(kPlaneSize) : s.text_window_end;
  uint8_t* couleur = h.planes.couleur;
  for (int16_t at = start; at < end; ++at) couleur[at] = s.attribute;
  // An adapter that shows no colours keeps its picture; outside graphics mode
  // there are no adapter routines, and the planes alone change.
  if (adapter_chosen(h.backend) && adapter_of(h).shows_colours) {
    const uint8_t* forme = h.planes.forme;
    const auto draw_byte = ops(h).draw_byte;
    for (int16_t at = start; at < end; ++at) {
      draw_byte(forme[at], s.mapped_fg, s.mapped_bg, uint16_t(at));
    }
  }
  // Only 0..15 name an MO5 colour: a larger border, like a negative one,
  // leaves the border as it is.
  if (border >= 0 && border <= 15) adapter_of(h).set_border(uint8_t(border));
  show_cursor();
}

void service_cga_palette(sys::Regs& frame) {
  adapter_of(state()).select_palette(frame.bh(), frame.bl());
}

void service_ega_palette(sys::Regs& frame) {
  sys::Regs r;
  r.ah() = api::kVideoPaletteRegisters;
  r.al() = frame.al();
  r.bh() = frame.bh();
  r.bl() = frame.bl();
  // Subfunctions 02h, 09h, 12h and 17h take a table at ES:DX (with a count
  // in CX, and 10h its colour in CH, CL and DH): the client's own.
  r.cx = frame.cx;
  r.dx = frame.dx;
  r.es = frame.es;
  bios_video(r);
}

}  // namespace host
