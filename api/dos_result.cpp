/*
 * Issues INT 21h and captures AX and carry from the returned registers.
 */
#include "api/dos_result.h"

#include "api/interrupts.h"
#include "sys/machine.h"

namespace api {

DosResult dos_call(sys::Regs& regs) {
  sys::int86(kDosInterrupt, regs);
  return DosResult{regs.ax, regs.carry()};
}

}  // namespace api
