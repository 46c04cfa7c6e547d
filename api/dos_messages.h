// The DOS calls of the programs' messages on the PC's text screen: a string
// out, a key awaited.
#pragma once

#include <cstdint>

#include "sys/regs.h"

namespace api {

// What ends the string of function 09h; the string cannot hold it.
constexpr char kDosStringEnd = '$';

// Function 09h: the bytes at `text` up to its '$' on standard output.
void dos_write_string(sys::FarPtr text);

// Function 07h: waits for a character from standard input and returns it,
// without echo and without looking for Ctrl+C.
uint8_t dos_direct_console_input();

}  // namespace api
