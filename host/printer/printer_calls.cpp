/*
 * Both calls go through one INT 17h helper, which reads the port from the shell options at call
 * time and returns AH, where the BIOS leaves the status.
 */
#include "host/printer/printer_calls.h"

#include "api/bios_printer.h"
#include "api/interrupts.h"
#include "host/base/host_state.h"
#include "sys/machine.h"

namespace host {

namespace {

uint8_t printer_call(uint8_t function, uint8_t byte) {
  sys::Regs r;
  r.ah() = function;
  r.al() = byte;
  r.dx = state().shell.options.printer_port;
  sys::int86(api::kPrinterInterrupt, r);
  return r.ah();
}

}  // namespace

uint8_t printer_status() {
  return printer_call(api::kPrinterStatus, 0);
}

uint8_t printer_send(uint8_t byte) {
  return printer_call(api::kPrinterSend, byte);
}

}  // namespace host
