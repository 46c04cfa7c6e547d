// Waiting for the printer, with a time limit: a printer that stays busy, or
// keeps its acknowledge bit, is given 10 seconds (182 BIOS timer ticks) from
// the start of the wait, which outlasts a dot-matrix printer's slowest
// motion (a form feed, a bitmap line at low speed). The wait then gives up,
// and its result is the last status read with the BIOS's time-out bit 01h
// set: 11h for a printer busy and selected.
#pragma once

#include <cstdint>

namespace host {

// Reads the status until (status & mask) == wanted; `status` is the one just
// read. The status that ended the wait, or the last one with 01h on time-out.
// Interrupts are enabled while it waits, so that the BIOS clock runs, also
// inside Print Screen; the flag comes back as it was.
uint8_t wait_for_printer(uint8_t status, uint8_t mask, uint8_t wanted);

}  // namespace host
