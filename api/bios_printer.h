// The BIOS printer service (INT 17h): DX = printer 0..2 (LPT1..LPT3), the
// function in AH; every function answers with the printer's status in AH.
#pragma once

#include <cstdint>

namespace api {

enum PrinterFunction : uint8_t {
  kPrinterSend = 0x00,  // AL = the byte
  kPrinterInitialise = 0x01,
  kPrinterStatus = 0x02,
};

enum PrinterStatus : uint8_t {
  kPrinterTimeOut = 0x01,  // the BIOS gave up waiting for the busy line
  kPrinterIoError = 0x08,
  kPrinterSelected = 0x10,
  kPrinterPaperOut = 0x20,
  kPrinterAcknowledge = 0x40,
  kPrinterNotBusy = 0x80,
};

}  // namespace api
