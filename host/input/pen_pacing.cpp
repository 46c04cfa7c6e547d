#include "host/input/pen_pacing.h"

#include "api/bios_time.h"
#include "host/base/host_state.h"

namespace host {

void wait_pen_pacing() {
  PointerState& p = state().pointer;
  uint32_t now = api::bios_tick_count();
  if (p.pen_called != 0x00) {
    for (;;) {
      // A count set back, or one that is not a count at all, reads as a
      // long time ago.
      if (api::ticks_between(p.last_pen_time, now) >= kPenPacingTicks) break;
      now = api::bios_tick_count();
    }
  }
  p.last_pen_time = now;
  p.pen_called = 0xFF;
}

}  // namespace host
