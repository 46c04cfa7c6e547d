/*
 * Sends a byte through the simulated machine's printer interrupt and turns the status returned in
 * AH into a critical error code.
 */
#include "pc/dos/printer_device.h"

#include "pc/machine.h"

namespace pc::dos {

namespace {
// Status bits of INT 17h in AH.
constexpr uint8_t kTimeout = 0x01;
constexpr uint8_t kIoError = 0x08;
constexpr uint8_t kPaperOut = 0x20;
constexpr uint8_t kPrintCharacter = 0x00;
constexpr uint16_t kFirstPrinter = 0;
}  // namespace

PrinterDevice::PrinterDevice(Machine& machine) : machine_(machine) {}

uint8_t PrinterDevice::send(uint8_t c) {
  sys::Regs r;
  r.ah() = kPrintCharacter;
  r.al() = c;
  r.dx = kFirstPrinter;
  machine_.int86(0x17, r);
  const uint8_t status = r.ah();
  // Several bits may be set together; paper out goes before the I/O error, and the timeout comes
  // last.
  if (status & kPaperOut) return kOutOfPaper;
  if (status & kIoError) return kWriteFault;
  if (status & kTimeout) return kNotReady;
  return 0;
}

}  // namespace pc::dos
