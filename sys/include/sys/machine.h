// What a real-mode program can do to its machine: issue interrupts, switch the
// interrupt flag, reach I/O ports and far memory.
//
// Every target provides these functions: the native machine in-process, the
// native client link, and real-mode DOS.
#pragma once

#include <cstdint>

#include "sys/regs.h"

namespace sys {

// INT n. The registers go in as the interrupt's inputs and come back as the
// handler left them, FLAGS included (the handler's IRET reloads FLAGS from the
// frame). The interrupt flag pushed is the machine's current one.
void int86(uint8_t vector, Regs& regs);

// PUSHF + CALL FAR handler: runs the handler at `handler` exactly as an
// interrupt would, which is how a hook chains to the vector it replaced.
void call_interrupt_handler(FarPtr handler, Regs& regs);

// STI, CLI, and the IF bit of the current FLAGS.
void enable_interrupts();
void disable_interrupts();
bool interrupts_enabled();

// IN and OUT. A build with fast paths defines in8, out8 and out16 inline.
uint8_t in8(uint16_t port);
void out8(uint16_t port, uint8_t value);
void out16(uint16_t port, uint16_t value);
uint16_t in16(uint16_t port);

// Far memory. Video memory windows behave as the adapter makes them behave
// (an EGA read loads the latches, for instance). A build with fast paths
// defines peek8, peek16 and poke8 inline.
uint8_t peek8(FarPtr at);
uint16_t peek16(FarPtr at);
void poke8(FarPtr at, uint8_t value);
void poke16(FarPtr at, uint16_t value);
// REP STOSB / REP STOSW with the direction flag clear.
void fill8(FarPtr at, uint8_t value, uint16_t count);
void fill16(FarPtr at, uint16_t value, uint16_t count);
// REP MOVSB with the direction flag clear: byte by byte, ascending, so an
// overlapping copy to a higher address repeats the source as the 8086 does.
void copy_far(FarPtr to, FarPtr from, uint16_t count);
// Between far memory and the program's own near memory.
void read_far(void* to, FarPtr from, uint16_t count);
void write_far(FarPtr to, const void* from, uint16_t count);

// Interrupt vector n, read from the interrupt table at 0000:4n.
inline FarPtr vector_of(uint8_t vector) {
  const uint16_t at = uint16_t(vector * 4u);
  return FarPtr{peek16(FarPtr{at, 0}), peek16(FarPtr{uint16_t(at + 2), 0})};
}

}  // namespace sys

// A native build may give programs in the machine's own process inline
// accesses to its ports and memory, from a header outside the program
// interface.
#if defined(SYS_FAST_PATHS)
#include "sys_native/fast_paths.h"
#endif
