#include "host/input/mouse_events.h"

#include "api/mouse.h"
#include "host/base/host_state.h"
#include "host/base/screen_geometry.h"
#include "host/input/pointer_drawing.h"
#include "host/input/pointer_shape.h"

namespace host {

namespace {

// The button changes that one event may report.
constexpr uint16_t kButtonEvents = api::kMouseLeftPressed | api::kMouseLeftReleased |
                                   api::kMouseRightPressed | api::kMouseRightReleased;

int16_t clamped(int16_t v, int16_t last) {
  if (v < 0) return 0;
  return v > last ? last : v;
}

// An event that reports one button change alone counts it, at the pointer's
// new place; one that reports two (which a driver may merge) counts nothing.
void count_button_event(PointerState& p, uint16_t events) {
  ButtonEventKind kind;
  switch (events & kButtonEvents) {
    case api::kMouseLeftPressed:
      kind = kLeftPress;
      break;
    case api::kMouseLeftReleased:
      kind = kLeftRelease;
      break;
    case api::kMouseRightPressed:
      kind = kRightPress;
      break;
    case api::kMouseRightReleased:
      kind = kRightRelease;
      break;
    default:
      return;
  }
  ButtonEvents& e = p.events[kind];
  ++e.count;
  e.x = p.x;
  e.y = p.y;
}

}  // namespace

SYS_INTERRUPT_HANDLER(mouse_event_handler) {
  HostData& h = state();
  PointerState& p = h.pointer;
  const uint16_t events = frame.ax;
  p.activity = kPenActivityTicks;
  p.buttons = frame.bl();
  if ((events & api::kMouseRightReleased) != 0) {
    uint8_t& duration = h.shell.pointer_flash_duration;
    duration = duration != 0 ? 0 : kDefaultFlashTicks;
  }
  // The driver's ranges are its own: the host does not set them.
  const int16_t column = int16_t(frame.cx);
  const int16_t line = int16_t(frame.dx);
  if (column != p.x) p.x = clamped(column, int16_t(kScreenWidth - 1));
  if (line != p.y) p.y = clamped(line, int16_t(kScreenHeight - 1));
  count_button_event(p, events);
  // A hidden pointer that no flash shows keeps its old block, which the next
  // flash draws until an event moves it. A pointer drawn here is on the
  // display, which its erased flag says: a shown pointer that function 4
  // had erased, drawn again with the flag still set, was one that nothing
  // took away.
  if (p.erased == 0x00 || (p.show_counter == 0 && (frame.cx != 0 || frame.dx != 0))) {
    erase_pointer(h);
    build_pointer(p);
    draw_pointer(h);
    p.erased = 0x00;
  }
}

}  // namespace host
