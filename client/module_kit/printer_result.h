// What a hard copy's result says to the child, in words: printed; the
// printer not ready to start (off line, or no printer on the port); or the
// status bits that stopped it (INT 17h: 20h out of paper, 01h the time out
// of a printer that stays busy; an I/O error or a printer gone off line
// otherwise).
#pragma once

#include <cstdint>

#include "api/bios_printer.h"
#include "api/host_services.h"

namespace client {

inline const char* printer_result_text(uint8_t result) {
  if (result == 0) return "Page imprim\026Bee.";
  if (result == api::kHardCopyNotReady) return "Imprimante absente.";
  if ((result & api::kPrinterPaperOut) != 0) return "Plus de papier.";
  if ((result & api::kPrinterTimeOut) != 0) return "Imprimante occup\026Bee.";
  return "Imprimante en panne.";
}

}  // namespace client
