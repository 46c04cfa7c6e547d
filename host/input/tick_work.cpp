/*
 * Counts down the pointer's flash and the pen's activity, each stopping at 0 without wrapping,
 * then steps the cursor's blink.
 */
#include "host/input/tick_work.h"

#include "host/input/pointer_drawing.h"
#include "host/screen/cursor.h"
#include "host/shell/host_state.h"

namespace host {

void tick_work() {
  HostData& h = state();
  PointerState& p = h.pointer;
  if (p.flash_held == 0 && p.flash_ticks != 0 && --p.flash_ticks == 0) {
    erase_pointer(h);
    p.erased = 0xFF;
  }
  if (p.activity != 0) --p.activity;
  cursor_blink_step();
}

}  // namespace host
