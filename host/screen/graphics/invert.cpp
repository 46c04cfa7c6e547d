#include "host/screen/graphics/invert.h"

#include "host/base/host_state.h"
#include "host/screen/planes/clear_cells.h"
#include "host/screen/planes/colours.h"
#include "host/screen/text/cursor.h"

namespace host {

namespace {

// The couleur byte's nibbles are passed as they are, MO5 colour numbers, not
// through colour_map (shown_colours).
void invert_group(HostData& h, uint16_t offset) {
  const auto forme = uint8_t(~h.planes.forme[offset]);
  h.planes.forme[offset] = forme;
  const uint8_t pair = shown_colours(h, offset);
  ops(h).draw_byte(forme, uint8_t(pair >> 4), uint8_t(pair & 0x0F), offset);
}

}  // namespace

// An offset past the planes is refused: the bytes there are the host's own.
void service_invert_group(sys::Regs& frame) {
  HostData& h = state();
  hide_cursor();
  if (frame.di < kPlaneSize) invert_group(h, frame.di);
  show_cursor();
}

// The rectangle is cut to the 40 x 25 cells, as service 30 cuts its own.
void service_invert_cells(sys::Regs& frame) {
  HostData& h = state();
  hide_cursor();
  CellRect rect;
  if (cell_rect(frame.bh(), frame.bl(), frame.ch(), frame.cl(), rect)) {
    uint16_t at = rect.first;
    for (uint8_t line = 0; line < rect.lines; ++line, at = uint16_t(at + kBytesPerLine)) {
      for (uint8_t group = 0; group < rect.width; ++group) invert_group(h, uint16_t(at + group));
    }
  }
  show_cursor();
}

}  // namespace host
