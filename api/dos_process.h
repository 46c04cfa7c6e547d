// Running a program as the caller's child, and the end of a program
// (functions 4Bh, 4Ch, 4Dh and 62h).
#pragma once

#include <cstdint>

#include "api/dos_result.h"
#include "sys/regs.h"

namespace api {

// Function 4Bh, AL = 0: runs the program file `name` with the EXEC
// parameter block at `block` (api/exec_parameter_block.h) and returns when
// it has ended.
DosResult dos_exec(sys::FarPtr name, sys::FarPtr block);

// Function 4Dh: the return code of the program that EXEC ran last (AL).
uint8_t dos_return_code();

// Function 4Ch: ends the program with `return_code`; DOS does not come back.
[[noreturn]] void dos_terminate(uint8_t return_code);

// Function 62h: the segment of the running program's PSP.
uint16_t dos_current_psp();

}  // namespace api
