#include "host/printer/printer.h"

#include "api/bios_printer.h"
#include "api/bios_time.h"
#include "api/interrupts.h"
#include "host/base/host_state.h"
#include "sys/machine.h"

namespace host {

namespace {

constexpr uint32_t kTimeLimitTicks = 182;

constexpr uint8_t kReady = api::kPrinterNotBusy | api::kPrinterSelected;
constexpr uint8_t kTaken = api::kPrinterSelected;
constexpr uint8_t kTakenMask = uint8_t(~api::kPrinterNotBusy);
constexpr uint8_t kTakenByte = 0;
// A stop with status 0 would read as a whole page printed.
constexpr uint8_t kStopWithoutStatus = 1;

uint8_t printer_call(uint8_t function, uint8_t byte) {
  sys::Regs r;
  r.ah() = function;
  r.al() = byte;
  r.dx = state().shell.options.printer_port;
  sys::int86(api::kPrinterInterrupt, r);
  return r.ah();
}

// Sends one byte; the status that the BIOS answers with.
uint8_t printer_send(uint8_t byte) {
  return printer_call(api::kPrinterSend, byte);
}

// Reads the status until (status & mask) == wanted; `status` is the one just
// read. The status that ended the wait, or the last one with 01h on time-out.
// Interrupts are enabled while it waits, so that the BIOS clock runs, also
// inside Print Screen; the flag comes back as it was.
uint8_t wait_for_printer(uint8_t status, uint8_t mask, uint8_t wanted) {
  if ((status & mask) == wanted) return status;
  const bool interrupts_were_on = sys::interrupts_enabled();
  sys::enable_interrupts();
  const uint32_t start = api::bios_tick_count();
  bool in_time = true;
  while ((status & mask) != wanted) {
    if (api::ticks_between(start, api::bios_tick_count()) >= kTimeLimitTicks) {
      in_time = false;
      break;
    }
    status = printer_status();
  }
  if (!interrupts_were_on) sys::disable_interrupts();
  return in_time ? status : uint8_t(status | api::kPrinterTimeOut);
}

uint8_t stop(uint8_t status) {
  return status == 0 ? kStopWithoutStatus : status;
}

}  // namespace

uint8_t printer_status() {
  return printer_call(api::kPrinterStatus, 0);
}

uint8_t send_byte(uint8_t byte) {
  const uint8_t before = uint8_t(printer_status() & ~api::kPrinterAcknowledge);
  if (before != kReady) {
    if ((before & api::kPrinterNotBusy) != 0) return before;
    const uint8_t idle = wait_for_printer(before, api::kPrinterNotBusy, api::kPrinterNotBusy);
    if ((idle & api::kPrinterTimeOut) != 0) return idle;
  }
  const uint8_t after = wait_for_printer(printer_send(byte), api::kPrinterAcknowledge, uint8_t(0));
  if ((after & kTakenMask) != kTaken) return stop(after);
  return kTakenByte;
}

}  // namespace host
