// What makes a piece of code a DOS program: its entry, its interrupt entry
// points and its far data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#include "sys/regs.h"

namespace sys {

// An interrupt entry point. On entry the frame holds the interrupted code's
// registers (see Regs); the handler delivers results only by changing the
// frame, which is reloaded on return. Interrupts are disabled on entry, as
// the INT instruction leaves them.
using InterruptHandler = void (*)(Regs& frame);

// Declares an interrupt entry point. On real-mode DOS this also emits the stub
// that saves the registers and loads the program's data segment.
#define SYS_INTERRUPT_HANDLER(name) void name(::sys::Regs& frame)

// The far address of one of the program's interrupt entry points, as DOS
// function 25h takes it. The same handler always has the same address.
FarPtr entry_address(InterruptHandler handler);

// The far address of a handler that other code reaches with CALL FAR and
// leaves with RETF, no FLAGS on the stack: a mouse driver calls its event
// handler so. The handler gets the caller's registers in a frame as an
// interrupt entry does (IP, CS and FLAGS there are not the caller's) and
// delivers results the same way. The same handler always has the same
// address; it may differ from the handler's entry_address().
FarPtr far_procedure_address(InterruptHandler handler);

// The program's own far data: the objects that DOS, the BIOS or another
// program reach through a far pointer. It starts at a paragraph boundary
// (offset 0 of its segment) and lives as long as the program. A build with
// fast paths defines far_data_base inline.
void* far_data_base();
FarPtr far_data_address();

template <class T>
T& far_data() {
  return *static_cast<T*>(far_data_base());
}

// The far address of an object inside the program's far data.
FarPtr far_address_of(const void* object);

// How many paragraphs the program needs from its PSP on: the PSP and the far
// data. Its start-up code gives the rest of its block back to DOS with this.
uint16_t program_paragraphs();

// The segment of the program's PSP (command tail at offset 80h, environment
// segment at 2Ch, FCBs at 5Ch and 6Ch).
uint16_t psp_segment();

// A program as the loader sees it. Its far data is one object of a type of the
// program's own, built in place before `main` runs.
struct ProgramInfo {
  const char* name;
  int (*main)();
  uint16_t far_data_size;
  void (*construct_far_data)(void* where);
};

}  // namespace sys

// Defines the ProgramInfo `variable` for a program whose far data is one
// FarDataType and whose entry is `int main_function()` (its return value is the
// program's return code).
#define SYS_DEFINE_PROGRAM(variable, program_name, main_function, FarDataType)                     \
  static_assert(sizeof(FarDataType) <= 0xFFF0u, "far data must fit one segment");                  \
  extern const ::sys::ProgramInfo variable;                                                        \
  const ::sys::ProgramInfo variable = {program_name, main_function, uint16_t(sizeof(FarDataType)), \
                                       [](void* where) { ::new (where) FarDataType(); }}

// Names the program that a program file runs: its executable's entry starts
// it (on the native targets the child runtime, on DOS the start-up code).
#define SYS_MAIN_PROGRAM(variable)               \
  const ::sys::ProgramInfo& sys_main_program() { \
    return variable;                             \
  }

#if defined(SYS_FAST_PATHS)
#include "sys_native/fast_paths.h"
#endif
