#include "host/input/mouse_hook.h"

#include <limits>

#include "api/mouse.h"
#include "host/base/host_state.h"
#include "host/input/interrupts_off.h"
#include "host/input/pointer_drawing.h"
#include "host/input/pointer_shape.h"
#include "sys/machine.h"

namespace host {

namespace {

// Reset. A pointer still on the display goes, and counts as erased, so that
// the events that follow leave it hidden until a show or a poll; the whole
// reset is done with interrupts off, so that no event redraws a half-built
// pointer.
void reset(HostData& h) {
  InterruptsOff off;
  PointerState& p = h.pointer;
  if (p.erased == 0x00) erase_pointer(h);
  p.erased = 0xFF;
  p.flash_ticks = 0;
  p.flash_held = 0;
  reset_pointer_state(p);
}

void show(HostData& h) {
  InterruptsOff off;
  PointerState& p = h.pointer;
  if (p.show_counter < 0) ++p.show_counter;
  if (p.show_counter != 0) return;
  draw_pointer(h);
  p.flash_ticks = h.shell.pointer_flash_duration;
  p.flash_held = 1;
  p.erased = 0x00;
}

// A hide takes the pointer off the display if it is shown or flashing, so
// every drawing service ends a running flash.
void hide(HostData& h) {
  InterruptsOff off;
  PointerState& p = h.pointer;
  if (p.show_counter == 0 || p.flash_ticks != 0) {
    p.erased = 0xFF;
    p.flash_ticks = 0;
    p.flash_held = 0;
    erase_pointer(h);
  }
  if (p.show_counter > std::numeric_limits<int16_t>::min()) --p.show_counter;
}

// A flash of duration 0 (a right-button release turned flashing off) shows
// nothing, and takes a pointer still on the display away, as a reset does:
// with no flash time to count down, nothing else ever would.
void flash(HostData& h) {
  InterruptsOff off;
  PointerState& p = h.pointer;
  const uint8_t duration = h.shell.pointer_flash_duration;
  p.flash_ticks = duration;
  if (duration == 0) {
    if (p.erased == 0x00) erase_pointer(h);
    p.erased = 0xFF;
    return;
  }
  if (p.erased == 0x00) return;
  draw_pointer(h);
  p.erased = 0x00;
}

void position(HostData& h, sys::Regs& frame) {
  flash(h);
  InterruptsOff off;
  const PointerState& p = h.pointer;
  frame.bx = p.buttons;
  frame.cx = uint16_t(p.x);
  frame.dx = uint16_t(p.y);
}

// The pointer's block stays where it was built; a pointer on the display
// leaves it, and counts as erased as a reset's does, so that the events that
// follow do not draw it while it is hidden.
void set_position(HostData& h, const sys::Regs& frame) {
  InterruptsOff off;
  PointerState& p = h.pointer;
  p.flash_ticks = h.shell.pointer_flash_duration;
  if (p.erased == 0x00) erase_pointer(h);
  p.erased = 0xFF;
  p.x = int16_t(frame.cx);
  p.y = int16_t(frame.dx);
}

// The count is read and started again with interrupts off, so that a press
// coming in between is neither lost nor counted twice.
void button_events(HostData& h, sys::Regs& frame, ButtonEventKind left, ButtonEventKind right) {
  flash(h);
  InterruptsOff off;
  frame.ax = h.pointer.buttons;
  if (frame.bx > 1) return;
  ButtonEvents& e = h.pointer.events[frame.bx == 0 ? left : right];
  frame.bx = e.count;
  frame.cx = uint16_t(2 * e.x);
  frame.dx = uint16_t(e.y);
  e.count = 0;
}

}  // namespace

SYS_INTERRUPT_HANDLER(mouse_hook) {
  // Outside its guards a function runs with the caller's interrupt flag:
  // the INT that reached the hook cleared it.
  if (frame.flag(sys::kInterruptFlag)) sys::enable_interrupts();
  HostData& h = state();
  switch (frame.ax) {
    case api::kMouseReset:
      reset(h);
      break;
    case api::kMouseShowPointer:
      show(h);
      break;
    case api::kMouseHidePointer:
      hide(h);
      break;
    case api::kMouseGetPosition:
      position(h, frame);
      break;
    case api::kMouseSetPosition:
      set_position(h, frame);
      break;
    case api::kMousePressInformation:
      button_events(h, frame, kLeftPress, kRightPress);
      break;
    case api::kMouseReleaseInformation:
      button_events(h, frame, kLeftRelease, kRightRelease);
      break;
    default:
      break;
  }
}

void pointer_tick() {
  HostData& h = state();
  PointerState& p = h.pointer;
  if (p.flash_held == 0 && p.flash_ticks != 0 && --p.flash_ticks == 0) {
    erase_pointer(h);
    p.erased = 0xFF;
  }
  if (p.activity != 0) --p.activity;
}

}  // namespace host
