// The BIOS printer service (INT 17h) on the port that /LPT2 or /LPT3 chose.
#pragma once

#include <cstdint>

namespace host {

// The printer's status (api/bios_printer.h).
uint8_t printer_status();
// Sends one byte; the status that the BIOS answers with.
uint8_t printer_send(uint8_t byte);

}  // namespace host
