// The DOS calls of the catalogue as a program: its memory, its critical-error
// handler, and the start of an activity module.
#pragma once

#include <cstdint>

#include "client/binding/dos_calls.h"
#include "sys/program.h"
#include "sys/regs.h"

namespace client {

// Function 4Ah on the program's own block: keeps what the program needs (its
// PSP and far data) and gives the rest back to DOS for the module. False
// when the block cannot hold that much.
bool keep_own_memory();

// Function 25h.
void set_interrupt_vector(uint8_t vector, sys::FarPtr handler);

// Function 4Bh, AL = 0: runs the program file and waits for its end.
DosResult exec_program(sys::FarPtr file_name, sys::FarPtr parameter_block);
// Function 4Dh: the return code of the program that EXEC ran.
uint8_t child_return_code();

}  // namespace client
