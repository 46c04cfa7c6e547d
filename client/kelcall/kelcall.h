// kelcall: runs a file of lines against kel_em's services (INT 61h calls,
// MO5 text, its own buffer, memory anywhere, keys, timer ticks) and writes
// what it sees to a file. Run by kel_em as its client (the file kel.BAB).
#pragma once

#include "sys/program.h"

namespace kelcall {

// Return codes.
enum Status : int {
  kDone = 0,
  kLineRefused = 1,    // a line it cannot take; the output ends with the reason
  kInputNotRead = 2,   // DOS could not open or read the input file
  kNoOutputFiles = 3,  // DOS refused to create the text channel or the output file
};

extern const sys::ProgramInfo kKelcall;

}  // namespace kelcall
