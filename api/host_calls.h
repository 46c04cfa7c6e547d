// The emulation host's services that the client tools (kelcall, mo5type)
// call themselves through INT 61h, without the binding. Inline, so that a
// program that does not call them carries none of their code.
#pragma once

#include <cstdint>

#include "api/host_services.h"
#include "sys/machine.h"

namespace api {

// INT 61h with AH = the service and AL = `al`; the registers it returns.
inline sys::Regs host_service(HostService service, uint8_t al = 0) {
  sys::Regs r;
  r.ah() = service;
  r.al() = al;
  sys::int86(kHostInterrupt, r);
  return r;
}

// Service 10 with AL = 1: graphics mode, and the DOS hook that draws the
// writes to the first file created or opened afterwards.
inline void enter_graphics_with_text_channel() {
  host_service(kServiceEnterGraphics, kEnterGraphicsWithDosHook);
}

// Services 25 and 27: waits until a key is there, then takes it; its MO5
// key code. Polled, as MO5 software waits for a key; on the simulated PC
// the BIOS status call behind service 25 lets the machine idle while no key
// is there.
inline uint8_t wait_for_key() {
  while (host_service(kServiceKeyWaiting).al() == kNoKeyWaiting) {
  }
  return host_service(kServiceReadKey).al();
}

// Service 29: the hooks removed, the start-up video mode back.
inline void leave_graphics() {
  host_service(kServiceLeaveGraphics);
}

}  // namespace api
