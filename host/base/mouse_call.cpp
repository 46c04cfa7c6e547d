/*
 * Issues INT 33h only when its vector is set.
 */
#include "host/base/mouse_call.h"

#include "api/interrupts.h"
#include "sys/machine.h"

namespace host {

bool call_mouse(sys::Regs& regs) {
  if (sys::vector_of(api::kMouseInterrupt).is_null()) return false;
  sys::int86(api::kMouseInterrupt, regs);
  return true;
}

// Without a driver this does nothing, and the caller is not told.
void mouse_function(uint16_t function) {
  sys::Regs r;
  r.ax = function;
  call_mouse(r);
}

}  // namespace host
