/*
 * Sends single bytes to the first printer through the machine's INT 17h and turns the status in AH
 * into a critical error code.
 */
#include "pc/dos/printer_device.h"

#include "pc/machine.h"

namespace pc::dos {

namespace {
// Status bits of INT 17h in AH.
constexpr uint8_t kPrinterTimeOut = 0x01;
constexpr uint8_t kPrinterIoError = 0x08;
constexpr uint8_t kPrinterPaperOut = 0x20;
constexpr uint8_t kPrinterSend = 0x00;
constexpr uint16_t kFirstPrinter = 0;
}  // namespace

PrinterDevice::PrinterDevice(Machine& machine) : machine_(machine) {}

uint8_t PrinterDevice::send(uint8_t c) {
  sys::Regs r;
  r.ah() = kPrinterSend;
  r.al() = c;
  r.dx = kFirstPrinter;
  machine_.int86(0x17, r);
  const uint8_t status = r.ah();
  // The order decides when several bits are set: 28h gives out of paper, not write fault.
  if (status & kPrinterPaperOut) return kCriticalPrinterOutOfPaper;
  if (status & kPrinterIoError) return kCriticalWriteFault;
  if (status & kPrinterTimeOut) return kCriticalDriveNotReady;
  return 0;
}

}  // namespace pc::dos
