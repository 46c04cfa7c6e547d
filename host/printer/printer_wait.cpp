/*
 * Polls the printer status until the masked bits match or the time limit passes.
 */
#include "host/printer/printer_wait.h"

#include "api/bios_printer.h"
#include "api/bios_time.h"
#include "host/printer/printer_calls.h"
#include "sys/machine.h"

namespace host {

namespace {
constexpr uint32_t kTimeLimitTicks = 182;
}  // namespace

uint8_t wait_for_printer(uint8_t status, uint8_t mask, uint8_t wanted) {
  // A status that already matches returns without touching the interrupt flag or the clock.
  if ((status & mask) == wanted) return status;
  const bool interrupts_were_on = sys::interrupts_enabled();
  sys::enable_interrupts();
  const uint32_t start = api::bios_tick_count();
  bool in_time = true;
  while ((status & mask) != wanted) {
    // The match is tested before the clock, so a status that turns right on the last read still
    // counts as in time.
    if (api::ticks_between(start, api::bios_tick_count()) >= kTimeLimitTicks) {
      in_time = false;
      break;
    }
    status = printer_status();
  }
  if (!interrupts_were_on) sys::disable_interrupts();
  return in_time ? status : uint8_t(status | api::kPrinterTimeOut);
}

}  // namespace host
