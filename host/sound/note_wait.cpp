#include "host/sound/note_wait.h"

#include "api/bios_system.h"
#include "api/bios_time.h"
#include "api/interrupts.h"
#include "sys/machine.h"

namespace host {

namespace {

constexpr uint32_t kMicrosecondsPerMillisecond = 1000;

// A tick is 65536 / 1193182 s, 54.925 ms: ticks = ms x 1193 / 65536, rounded
// up, within 0.02 % and without leaving 32 bits.
constexpr uint32_t kTicksPerMsNumerator = 1193;
constexpr uint32_t kTicksPerMsDenominator = 65536;

// The AT BIOS's wait, to the millisecond; false when this BIOS has none.
bool bios_wait(uint16_t milliseconds) {
  const uint32_t microseconds = uint32_t{milliseconds} * kMicrosecondsPerMillisecond;
  sys::Regs r;
  r.ah() = api::kSystemWait;
  r.cx = uint16_t(microseconds >> 16);
  r.dx = uint16_t(microseconds);
  sys::int86(api::kSystemServicesInterrupt, r);
  return !r.carry();
}

// Without it, the BIOS clock's ticks, which come while interrupts are on.
void wait_ticks(uint16_t milliseconds) {
  const uint32_t ticks =
      (uint32_t{milliseconds} * kTicksPerMsNumerator + kTicksPerMsDenominator - 1) /
      kTicksPerMsDenominator;
  const uint32_t start = api::bios_tick_count();
  while (api::ticks_between(start, api::bios_tick_count()) < ticks) {
  }
}

}  // namespace

void wait_milliseconds(uint16_t milliseconds) {
  if (milliseconds == 0) return;
  const bool interrupts_were_on = sys::interrupts_enabled();
  sys::enable_interrupts();
  if (!bios_wait(milliseconds)) wait_ticks(milliseconds);
  if (!interrupts_were_on) sys::disable_interrupts();
}

}  // namespace host
