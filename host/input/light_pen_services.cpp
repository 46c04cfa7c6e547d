#include "host/input/light_pen_services.h"

#include "api/mouse.h"
#include "host/base/host_state.h"
#include "host/base/mouse_call.h"
#include "host/input/pen_pacing.h"

namespace host {

namespace {

constexpr uint16_t kNoPosition = 0xFFFF;
constexpr uint8_t kPenButtons = api::kMouseLeftButton | api::kMouseRightButton;

// Mouse function 3 while the pen counts as on the screen. In graphics mode
// the host's hook answers, and flashes the pointer; after service 29 the
// driver does, in its own coordinates.
bool read_pen(sys::Regs& r) {
  const HostData& h = state();
  if (h.shell.mouse_present == 0x00 || h.pointer.activity == 0) return false;
  r = sys::Regs{};
  r.ax = api::kMouseGetPosition;
  return call_mouse(r);
}

}  // namespace

void service_light_pen_position(sys::Regs& frame) {
  sys::Regs r;
  const bool pen = read_pen(r);
  frame.si = pen ? r.cx : kNoPosition;
  frame.cx = pen ? r.dx : kNoPosition;
  frame.set_carry(frame.si != kNoPosition || frame.cx != kNoPosition);
}

void service_light_pen_button(sys::Regs& frame) {
  wait_pen_pacing();
  sys::Regs r;
  const uint8_t buttons = read_pen(r) ? uint8_t(r.bl() & kPenButtons) : 0;
  frame.al() = buttons;
  frame.set_carry(buttons != 0);
}

}  // namespace host
