// Services 2 and 11: the client's direct access to one byte of the plane that
// services 7 and 21 selected.
#include "host/base/host_state.h"
#include "host/screen/planes/colours.h"
#include "host/screen/text/cursor.h"

namespace host {

namespace {

uint8_t* selected_plane(HostData& h) {
  return h.screen.plane_select != 0x00 ? h.planes.forme : h.planes.couleur;
}

}  // namespace

// An offset beyond the planes has no group to change: the write is left out.
void service_write_plane_byte(sys::Regs& frame) {
  const uint16_t offset = frame.si;
  if (offset >= kPlaneSize) return;
  HostData& h = state();
  uint8_t* plane = selected_plane(h);
  if (plane[offset] == frame.al()) return;
  // Hidden around the redraw so that neither the blink nor the pointer draws
  // into the group while it changes, and the cursor comes back over the new
  // group if it stands there.
  hide_cursor();
  plane[offset] = frame.al();
  const uint8_t couleur = h.planes.couleur[offset];
  ops(h).draw_byte(h.planes.forme[offset], foreground_rule(h, uint8_t(couleur >> 4)),
                   background_rule(h, uint8_t(couleur & 0x0F)), offset);
  show_cursor();
}

// An offset beyond the planes reads as an empty group, 0.
void service_read_plane_byte(sys::Regs& frame) {
  const uint16_t offset = frame.si;
  frame.al() = offset < kPlaneSize ? selected_plane(state())[offset] : uint8_t(0);
}

}  // namespace host
