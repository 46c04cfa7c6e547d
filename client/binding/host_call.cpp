/*
 * Moves the binding's shared register block through the host interrupt and back, so a service's
 * results replace its arguments in the block.
 */
#include "api/host_services.h"
#include "client/binding/binding_state.h"
#include "client/binding/register_block.h"
#include "sys/machine.h"

namespace client {

void host_call(RegisterBlock& block) {
  sys::Regs r;
  r.ax = block.ax;
  r.bx = block.bx;
  r.cx = block.cx;
  r.dx = block.dx;
  r.si = block.si;
  r.di = block.di;
  r.bp = block.bp;
  r.ds = block.ds;
  r.es = block.es;
  sys::int86(api::kHostInterrupt, r);
  block.flags = r.flags;
  block.ax = r.ax;
  block.bx = r.bx;
  block.cx = r.cx;
  block.dx = r.dx;
  block.si = r.si;
  block.di = r.di;
  block.bp = r.bp;
  block.ds = r.ds;
  block.es = r.es;
}

// The reference returned is the shared block itself, so the next service call overwrites what it
// shows.
RegisterBlock& call_service(api::HostService service, uint8_t al) {
  RegisterBlock& r = binding().registers;
  r.ax = api::service_ax(service, al);
  host_call(r);
  return r;
}

}  // namespace client
