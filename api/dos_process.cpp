/*
 * Runs, queries and ends programs by filling a fresh register set for each INT 21h call.
 */
#include "api/dos_process.h"

#include "api/dos_functions.h"

namespace api {

DosResult dos_exec(sys::FarPtr name, sys::FarPtr block) {
  sys::Regs r;
  r.ah() = kDosExec;
  r.al() = kExecLoadAndExecute;
  r.ds = name.seg;
  r.dx = name.off;
  r.es = block.seg;
  r.bx = block.off;
  return dos_call(r);
}

uint8_t dos_return_code() {
  sys::Regs r;
  r.ah() = kDosReturnCode;
  dos_call(r);
  return r.al();
}

uint16_t dos_current_psp() {
  sys::Regs r;
  r.ah() = kDosCurrentPsp;
  dos_call(r);
  return r.bx;
}

void dos_terminate(uint8_t return_code) {
  // The loop keeps this noreturn function from ever returning, even if dos_call comes back;
  // registers are then loaded afresh.
  for (;;) {
    sys::Regs r;
    r.ah() = kDosTerminate;
    r.al() = return_code;
    dos_call(r);
  }
}

}  // namespace api
