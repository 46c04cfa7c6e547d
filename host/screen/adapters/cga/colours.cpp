/*
 * Fills the map that folds sixteen MO5 colours onto the CGA's four, and sets background and
 * palette through the BIOS.
 */
#include "api/bios_video.h"
#include "host/base/bios_video.h"
#include "host/base/host_state.h"
#include "host/screen/adapters/cga/backend.h"

namespace host {

namespace {
constexpr uint8_t kCgaColourMap[4] = {0, 2, 1, 3};
}  // namespace

void cga_set_up_colours(HostData& h) {
  uint8_t* map = h.screen.colour_map;
  // MO5 colour 6, for example, takes entry 6 % 4 = 2, adapter colour 1.
  for (uint8_t c = 0; c < 16; ++c) map[c] = kCgaColourMap[c % 4];
  sys::Regs r;
  r.ah() = api::kVideoColourPalette;
  r.bh() = api::kPaletteBackground;
  r.bl() = h.shell.cga_background;
  video_interrupt(r);
  // Cleared so that nothing left in the registers by the first call reaches the second.
  r = sys::Regs{};
  r.ah() = api::kVideoColourPalette;
  r.bh() = api::kPaletteSet;
  r.bl() = h.shell.cga_palette;
  video_interrupt(r);
}

void cga_select_palette(uint8_t id, uint8_t value) {
  sys::Regs r;
  r.ah() = api::kVideoColourPalette;
  r.bh() = id;
  r.bl() = value;
  bios_video(r);
}

}  // namespace host
