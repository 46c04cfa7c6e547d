#include "host/input/pen_pacing.h"

#include "api/bios_data_area.h"
#include "api/bios_time.h"
#include "api/interrupts.h"
#include "host/shell/host_state.h"
#include "sys/machine.h"

namespace host {

namespace {

uint32_t tick_count() {
  sys::Regs r;
  r.ah() = api::kReadTickCount;
  sys::int86(api::kTimeOfDayInterrupt, r);
  // The call took the midnight flag that DOS is waiting for: it goes back.
  if (r.al() != 0) sys::poke8(api::kMidnightFlag, r.al());
  return uint32_t{r.cx} << 16 | r.dx;
}

// Ticks from `since` to `now`, across midnight too. Negative only when the
// count was set back, or `since` is not a count at all.
int32_t ticks_between(uint32_t since, uint32_t now) {
  const int32_t d = int32_t(now - since);
  return d < 0 ? d + int32_t(api::kTicksPerDay) : d;
}

}  // namespace

void wait_pen_pacing() {
  PointerState& p = state().pointer;
  uint32_t now = tick_count();
  if (p.pen_called != 0x00) {
    for (;;) {
      const int32_t passed = ticks_between(p.last_pen_time, now);
      if (passed < 0 || passed >= int32_t(kPenPacingTicks)) break;
      now = tick_count();
    }
  }
  p.last_pen_time = now;
  p.pen_called = 0xFF;
}

}  // namespace host
