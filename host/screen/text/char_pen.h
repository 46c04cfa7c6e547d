// The character pen: while `pen_char` is set, points, lines and circles
// print that character in text cells instead of setting pixels; service 26
// prints it at one cell.
#pragma once

#include <cstdint>

#include "sys/regs.h"

namespace host {

struct HostData;

// The graphics position becomes (column, row); the text cursor moves to that
// cell and the pen character is printed there, whatever it is (a control
// code included).
void character_point(HostData& h, int32_t column, int32_t row);

// Service 26: SI = column, CL = row.
void service_pen_character(sys::Regs& frame);

}  // namespace host
