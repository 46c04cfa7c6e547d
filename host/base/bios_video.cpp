/*
 * Offers two routes to the BIOS video services, one past the host's own hook and one through the
 * current vector.
 */
#include "host/base/bios_video.h"

#include "api/interrupts.h"
#include "host/base/host_state.h"
#include "sys/machine.h"

namespace host {

void bios_video(sys::Regs& regs) {
  const HostData& h = state();
  // With graphics_active at zero, previous_int10 is not used.
  if (h.shell.graphics_active != 0x00) {
    sys::call_interrupt_handler(h.hooks.previous_int10, regs);
  } else {
    sys::int86(api::kVideoInterrupt, regs);
  }
}

void video_interrupt(sys::Regs& regs) {
  sys::int86(api::kVideoInterrupt, regs);
}

}  // namespace host
