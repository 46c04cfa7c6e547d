// The one operation behind every pixel that points, lines and circles draw:
// the pen applied to pixels of a group, the planes changed, the group shown.
#pragma once

#include <cstdint>

namespace host {

struct AdapterOps;
struct HostData;

// The pen of ScreenState applied to the pixels of the group at `offset`
// (0..7999) whose bits `mask` sets: foreground, exclusive-or (which collects
// `collision`) or background. x and y are the pixel's place, used only with
// the no_bleed option, where `mask` holds that one pixel and the adapter
// shows it alone. `adapter` is adapter_of(h): a service that draws many
// groups looks it up once.
void apply_pen(HostData& h, const AdapterOps& adapter, uint8_t mask, uint16_t offset, uint16_t x,
               uint16_t y);

}  // namespace host
