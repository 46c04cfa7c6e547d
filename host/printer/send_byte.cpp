/*
 * Sends one byte between two waits, first for a printer that is not busy, then for its acknowledge
 * bit to clear, and turns the final status into 0 or a stop result.
 */
#include "host/printer/send_byte.h"

#include "api/bios_printer.h"
#include "host/printer/printer_calls.h"
#include "host/printer/printer_wait.h"

namespace host {

namespace {

constexpr uint8_t kReady = api::kPrinterNotBusy | api::kPrinterSelected;
constexpr uint8_t kTaken = api::kPrinterSelected;
constexpr uint8_t kTakenMask = uint8_t(~api::kPrinterNotBusy);
constexpr uint8_t kTakenByte = 0;
// A stop with status 0 would read as a whole page printed.
constexpr uint8_t kStopWithoutStatus = 1;

uint8_t stop(uint8_t status) {
  return status == 0 ? kStopWithoutStatus : status;
}

}  // namespace

uint8_t send_byte(uint8_t byte) {
  const uint8_t before = uint8_t(printer_status() & ~api::kPrinterAcknowledge);
  if (before != kReady) {
    // A status such as 80h, not busy but not selected, stops at once; it cannot be 0, since the
    // not-busy bit is set.
    if ((before & api::kPrinterNotBusy) != 0) return before;
    const uint8_t idle = wait_for_printer(before, api::kPrinterNotBusy, api::kPrinterNotBusy);
    if ((idle & api::kPrinterTimeOut) != 0) return idle;
  }
  const uint8_t after = wait_for_printer(printer_send(byte), api::kPrinterAcknowledge, uint8_t(0));
  // The mask drops only the not-busy bit, so a time-out still stops the print: 11h stays 11h,
  // which is not 10h.
  if ((after & kTakenMask) != kTaken) return stop(after);
  return kTakenByte;
}

}  // namespace host
