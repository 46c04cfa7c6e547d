// One byte of the hard copy to the printer, with the status rules that stop
// the print.
//
// Before the byte, the status without its acknowledge bit must be 90h (not
// busy, selected); a printer not busy but otherwise not ready stops the
// print, a busy one is waited for. After the byte the acknowledge bit is
// waited out; the status must then be selected without an error (10h busy,
// or 90h: a printer already done with the byte, which the rules' strict 10h
// would stop with a healthy status). The waits are printer_wait.h's.
#pragma once

#include <cstdint>

namespace host {

// 0 when the byte was taken, else the result that stops the hard copy: the
// printer's status, never 0.
uint8_t send_byte(uint8_t byte);

}  // namespace host
