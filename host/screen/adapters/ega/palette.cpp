/*
 * Gives each MO5 colour the EGA palette register of its own number, so the colour map is the
 * identity.
 */
#include "api/bios_video.h"
#include "host/base/bios_video.h"
#include "host/base/host_state.h"
#include "host/screen/adapters/ega/backend.h"

namespace host {

void ega_set_up_colours(HostData& h) {
  uint8_t* map = h.screen.colour_map;
  for (uint8_t c = 0; c < 16; ++c) map[c] = c;
  for (uint8_t i = 0; i < 16; ++i) {
    sys::Regs r;
    r.ah() = api::kVideoPaletteRegisters;
    r.al() = api::kSetPaletteRegister;
    r.bl() = i;
    // MO5 colour 5, for example, loads register 5 with 0x0D.
    r.bh() = kEgaPaletteTable[i];
    video_interrupt(r);
  }
}

}  // namespace host
