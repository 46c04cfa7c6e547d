#include "api/bios_time.h"

#include "api/interrupts.h"
#include "sys/machine.h"

namespace api {

uint32_t bios_tick_count() {
  sys::Regs r;
  r.ah() = kReadTickCount;
  sys::int86(kTimeOfDayInterrupt, r);
  return uint32_t(r.cx) << 16 | r.dx;
}

}  // namespace api
