#include "client/kelcall/host_calls.h"

#include "api/host_services.h"
#include "sys/machine.h"

namespace kelcall {

namespace {

sys::Regs service(api::HostService code, uint8_t al = 0) {
  sys::Regs r;
  r.ah() = code;
  r.al() = al;
  sys::int86(api::kHostInterrupt, r);
  return r;
}

}  // namespace

void enter_graphics_with_text_channel() {
  service(api::kServiceEnterGraphics, api::kEnterGraphicsWithDosHook);
}

// Polled, as MO5 software waits for a key; on the simulated PC the BIOS
// status call behind service 25 lets the machine idle while no key is there.
uint8_t wait_for_key() {
  while (service(api::kServiceKeyWaiting).al() == api::kNoKeyWaiting) {
  }
  return service(api::kServiceReadKey).al();
}

void leave_graphics() {
  service(api::kServiceLeaveGraphics);
}

}  // namespace kelcall
