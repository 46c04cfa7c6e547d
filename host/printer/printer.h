// The dot-matrix printer through the BIOS printer service (INT 17h), on the
// port that /LPT2 or /LPT3 chose, and one byte sent with the status rules
// that stop a print.
//
// Before the byte, the status without its acknowledge bit must be 90h (not
// busy, selected); a printer not busy but otherwise not ready stops the
// print, a busy one is waited for. After the byte the acknowledge bit is
// waited out; the status must then be selected without an error (10h busy,
// or 90h: a printer already done with the byte, which the rules' strict 10h
// would stop with a healthy status).
//
// Each wait has a time limit: a printer that stays busy, or keeps its
// acknowledge bit, is given 10 seconds (182 BIOS timer ticks) from the start
// of the wait, which outlasts a dot-matrix printer's slowest motion (a form
// feed, a bitmap line at low speed). The wait then gives up, and its result
// is the last status read with the BIOS's time-out bit 01h set: 11h for a
// printer busy and selected.
#pragma once

#include <cstdint>

namespace host {

// The printer's status (api/bios_printer.h).
uint8_t printer_status();

// 0 when the byte was taken, else the result that stops the hard copy: the
// printer's status, never 0.
uint8_t send_byte(uint8_t byte);

}  // namespace host
