/*
 * Thin wrappers over interrupt 21h: registers are loaded, the interrupt raised, and failure read
 * from carry where it is checked. Memory has to be given back before a program is run, and its
 * return code is fetched afterwards.
 */
#include "client/catalogue/dos_process.h"

#include "sys/machine.h"

namespace client {

namespace {

constexpr uint8_t kDos = 0x21;

enum Function : uint8_t {
  kSetVector = 0x25,
  kResizeBlock = 0x4A,
  kExec = 0x4B,
  kReturnCode = 0x4D,
};

constexpr uint8_t kLoadAndExecute = 0x00;

}  // namespace

bool keep_own_memory() {
  sys::Regs r;
  r.ah() = kResizeBlock;
  r.es = sys::psp_segment();
  // The new size counts paragraphs of 16 bytes.
  r.bx = sys::program_paragraphs();
  sys::int86(kDos, r);
  return !r.carry();
}

void set_interrupt_vector(uint8_t vector, sys::FarPtr handler) {
  sys::Regs r;
  r.ah() = kSetVector;
  r.al() = vector;
  r.ds = handler.seg;
  r.dx = handler.off;
  sys::int86(kDos, r);
}

DosResult exec_program(sys::FarPtr file_name, sys::FarPtr parameter_block) {
  sys::Regs r;
  r.ah() = kExec;
  r.al() = kLoadAndExecute;
  r.ds = file_name.seg;
  r.dx = file_name.off;
  r.es = parameter_block.seg;
  r.bx = parameter_block.off;
  sys::int86(kDos, r);
  // AX is an error code only when carry is set.
  if (r.carry()) return {r.ax, 0};
  return {0, 0};
}

uint8_t child_return_code() {
  sys::Regs r;
  r.ah() = kReturnCode;
  sys::int86(kDos, r);
  // AH, which tells how the program ended, is dropped.
  return r.al();
}

}  // namespace client
