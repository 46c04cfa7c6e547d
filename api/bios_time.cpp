/*
 * Reads the tick count through INT 1Ah and measures spans that cross midnight at most once.
 */
#include "api/bios_time.h"

#include "api/bios_data_area.h"
#include "api/interrupts.h"
#include "sys/machine.h"

namespace api {

uint32_t bios_tick_count() {
  sys::Regs r;
  r.ah() = kReadTickCount;
  sys::int86(kTimeOfDayInterrupt, r);
  if (r.al() != 0) sys::poke8(kMidnightFlag, r.al());
  return uint32_t(r.cx) << 16 | r.dx;
}

uint32_t ticks_between(uint32_t start, uint32_t now) {
  // From 0x1800A0 to 0x10 is 0x20 ticks: 0x10 + 0x1800B0 - 0x1800A0.
  return now >= start ? now - start : now + kTicksPerDay - start;
}

}  // namespace api
