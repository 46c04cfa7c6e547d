/*
 * Wraps the two DOS vector calls, which return a handler's address in ES:BX but take a new one in
 * DS:DX.
 */
#include "host/shell/interrupt_vectors.h"

#include "sys/machine.h"

namespace host {

sys::FarPtr get_vector(uint8_t vector) {
  sys::Regs r;
  r.ah() = 0x35;
  r.al() = vector;
  sys::int86(0x21, r);
  return sys::FarPtr{r.bx, r.es};
}

void set_vector(uint8_t vector, sys::FarPtr handler) {
  sys::Regs r;
  r.ah() = 0x25;
  r.al() = vector;
  r.ds = handler.seg;
  r.dx = handler.off;
  sys::int86(0x21, r);
}

}  // namespace host
