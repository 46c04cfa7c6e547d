/*
 * Takes INT 33h from the mouse driver and gives it back. Detection hands the driver its event
 * handler before swapping the vector, and release swaps the vector back before its reset. Both
 * orders matter because the hook answers functions 0 to 6 itself and passes nothing on to the
 * driver.
 */
#include "host/input/mouse_setup.h"

#include "api/dos_vectors.h"
#include "api/interrupts.h"
#include "api/mouse.h"
#include "host/base/host_state.h"
#include "host/base/mouse_call.h"
#include "host/input/mouse_events.h"
#include "host/input/mouse_hook.h"
#include "host/input/pointer_shape.h"
#include "sys/program.h"

namespace host {

namespace {

constexpr uint16_t kNoMouse = 0x0000;
constexpr uint16_t kMouseFound = 0xFFFF;
constexpr uint16_t kEveryEvent = api::kMouseMoved | api::kMouseLeftPressed |
                                 api::kMouseLeftReleased | api::kMouseRightPressed |
                                 api::kMouseRightReleased;

}  // namespace

uint16_t detect_mouse() {
  sys::Regs r;
  r.ax = api::kMouseReset;
  // A vector that leads to a bare IRET gives AX back as it went in.
  if (!call_mouse(r) || r.ax == 0) return kNoMouse;
  // The record is made ready before the handler goes in, since an event may come at once: with
  // erased at FFh and the show counter at -1, it draws nothing.
  PointerState& p = state().pointer;
  reset_pointer_state(p);
  p.erased = 0xFF;
  p.flash_ticks = 0;
  p.flash_held = 0;
  const sys::FarPtr handler = sys::far_procedure_address(&mouse_event_handler);
  r = sys::Regs{};
  r.ax = api::kMouseSetEventHandler;
  r.cx = kEveryEvent;
  r.es = handler.seg;
  r.dx = handler.off;
  call_mouse(r);
  p.saved_vector = api::dos_get_vector(api::kMouseInterrupt);
  api::dos_set_vector(api::kMouseInterrupt, sys::entry_address(&mouse_hook));
  return kMouseFound;
}

void release_mouse() {
  HostData& h = state();
  if (h.shell.mouse_present == 0x00) return;
  api::dos_set_vector(api::kMouseInterrupt, h.pointer.saved_vector);
  mouse_function(api::kMouseReset);
}

}  // namespace host
