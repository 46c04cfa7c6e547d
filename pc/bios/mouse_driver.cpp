/*
 * Serves INT 33h and the mouse's hardware interrupt from one shared state: position, buttons,
 * ranges, press and release counts, and the program's event handler. At interrupt time a report is
 * taken from the mouse, applied to that state and, if the handler's mask selects the event, passed
 * on to the program. The INT 33h functions read or change the same state, and those that poll let
 * machine time pass when nothing has changed since the last poll. install has to run first, as it
 * connects both routines to their vectors and starts the listening.
 */
#include "pc/bios/mouse_driver.h"

#include <algorithm>
#include <string>
#include <utility>

#include "pc/core/hex_text.h"
#include "pc/machine.h"

namespace pc {

namespace {

constexpr uint16_t kPicCommandPort = 0x20;
constexpr uint16_t kPicMaskPort = 0x21;
constexpr uint8_t kEoi = 0x20;

constexpr uint16_t kMouseDriverPresent = 0xFFFF;
constexpr uint16_t kButtonCount = 2;

enum MouseFunction : uint16_t {
  kMouseReset = 0x0000,
  kMouseShowPointer = 0x0001,
  kMouseHidePointer = 0x0002,
  kMouseGetPosition = 0x0003,
  kMouseSetPosition = 0x0004,
  kMousePressInformation = 0x0005,
  kMouseReleaseInformation = 0x0006,
  kMouseHorizontalRange = 0x0007,
  kMouseVerticalRange = 0x0008,
  kMouseSetEventHandler = 0x000C,
  kMouseSwapEventHandler = 0x0014,
};

int16_t clamp16(int v, int16_t lo, int16_t hi) {
  return int16_t(std::clamp(v, int{lo}, int{hi}));
}

}  // namespace

MouseDriver::MouseDriver(Machine& machine, Mouse& mouse) : machine_(machine), mouse_(mouse) {}

void MouseDriver::install() {
  if (!machine_.config().mouse) return;
  reset();
  machine_.set_vector(kMouseInterrupt,
                      machine_.add_routine("mouse driver", [this](sys::Regs& f) { driver(f); }));
  machine_.set_vector(
      uint8_t(Pic::kFirstVector + Mouse::kIrq),
      machine_.add_routine("mouse driver interrupt", [this](sys::Regs& f) { mouse_interrupt(f); }));
  // Clears the bit of this line alone: for IRQ 4 a mask of FFh becomes EFh. Both vectors are
  // already set here, so the first interrupt finds its routine.
  machine_.io().write8(kPicMaskPort,
                       uint8_t(machine_.io().read8(kPicMaskPort) & ~(1u << Mouse::kIrq)));
  mouse_.listen();
}

// buttons_ and the change counter keep their values, so a button held across a reset still has its
// release recognised by apply.
void MouseDriver::reset() {
  show_count_ = -1;
  min_x_ = 0;
  max_x_ = kScreenWidth - 1;
  min_y_ = 0;
  max_y_ = kScreenHeight - 1;
  position_ = {kScreenWidth / 2, kScreenHeight / 2};
  presses_ = {};
  releases_ = {};
  handler_mask_ = 0;
  handler_ = {};
}

void MouseDriver::driver(sys::Regs& frame) {
  switch (frame.ax) {
    case kMouseReset:
      reset();
      frame.ax = kMouseDriverPresent;
      frame.bx = kButtonCount;
      break;
    case kMouseShowPointer:
      // The counter stops at 0, so surplus shows are not saved up. Two hides from 0 give -2, and
      // it then takes two shows to bring the pointer back.
      if (show_count_ < 0) ++show_count_;
      break;
    case kMouseHidePointer:
      --show_count_;
      break;
    case kMouseGetPosition:
      poll();
      frame.bx = buttons_;
      frame.cx = uint16_t(position_.x);
      frame.dx = uint16_t(position_.y);
      break;
    case kMouseSetPosition:
      // The registers are read as signed, so FFFFh is -1 and lands on the lower bound. This move
      // counts as no change and does not call the event handler.
      position_ = clamped(int16_t(frame.cx), int16_t(frame.dx));
      break;
    case kMousePressInformation:
      transitions(frame, presses_);
      break;
    case kMouseReleaseInformation:
      transitions(frame, releases_);
      break;
    case kMouseHorizontalRange:
      set_range(min_x_, max_x_, frame.cx, frame.dx, kScreenWidth - 1);
      break;
    case kMouseVerticalRange:
      set_range(min_y_, max_y_, frame.cx, frame.dx, kScreenHeight - 1);
      break;
    case kMouseSetEventHandler:
      handler_mask_ = frame.cx;
      handler_ = sys::FarPtr{frame.dx, frame.es};
      break;
    case kMouseSwapEventHandler: {
      // The handler before, for the caller to chain to.
      const uint16_t mask = handler_mask_;
      // CX, DX and ES bring the new handler in and take the old one out, so the old values must be
      // saved before either side is overwritten.
      const sys::FarPtr before = handler_;
      handler_mask_ = frame.cx;
      handler_ = sys::FarPtr{frame.dx, frame.es};
      frame.cx = mask;
      frame.dx = before.off;
      frame.es = before.seg;
      break;
    }
    default: {
      const std::string function = hex_word(frame.ax);
      machine_.log().write_once("INT 33h " + function,
                                "mouse driver: function " + function + " is not provided");
      break;
    }
  }
}

void MouseDriver::transitions(sys::Regs& frame, std::array<Transitions, 2>& of) {
  poll();
  const uint16_t button = frame.bx;
  frame.ax = buttons_;
  if (button >= of.size()) {
    // A button this mouse does not have was never pressed.
    frame.bx = 0;
    frame.cx = 0;
    frame.dx = 0;
    return;
  }
  Transitions& t = of[button];
  frame.bx = t.count;
  frame.cx = uint16_t(t.last.x);
  frame.dx = uint16_t(t.last.y);
  // Reading uses up the count of this button only; the position of its last transition stays until
  // the next one or a reset.
  t.count = 0;
}

// Callers poll before they read the state, so that a report arriving during the empty poll is
// already in their answer; for the same reason the counter is noted afterwards. The first poll
// never counts as empty, because changes_at_poll_ starts at a value that changes_ does not have.
void MouseDriver::poll() {
  if (changes_ == changes_at_poll_) machine_.empty_poll();
  changes_at_poll_ = changes_;
}

// Swapping before clamping keeps min <= max, which std::clamp requires. Horizontally, 400 and 100
// become 100..319, and a pointer at x = 50 is then moved to 100.
void MouseDriver::set_range(int16_t& min, int16_t& max, uint16_t first, uint16_t second,
                            int16_t limit) {
  // As Microsoft's driver does, a range given the wrong way round is swapped.
  int lo = int16_t(first);
  int hi = int16_t(second);
  if (lo > hi) std::swap(lo, hi);
  min = clamp16(lo, 0, limit);
  max = clamp16(hi, 0, limit);
  clamp_position();
}

void MouseDriver::clamp_position() {
  position_ = clamped(position_.x, position_.y);
}

MousePoint MouseDriver::clamped(int x, int y) const {
  return {clamp16(x, min_x_, max_x_), clamp16(y, min_y_, max_y_)};
}

// The end of interrupt is sent even when no report was waiting, and only after the program's
// handler has returned, so the controller holds back further requests of this line until then.
void MouseDriver::mouse_interrupt(sys::Regs&) {
  if (const std::optional<MouseReport> report = mouse_.take()) {
    const uint16_t bits = apply(*report);
    if (bits != 0) ++changes_;
    if ((bits & handler_mask_) != 0) call_handler(bits);
  }
  machine_.io().write8(kPicCommandPort, kEoi);
}

// Returns at most one event bit. A move that clamps to the present position, or a press of a
// button already down, returns 0 and so reaches neither the change counter nor the handler.
// Presses and releases are recorded at the driver's clamped position.
uint16_t MouseDriver::apply(const MouseReport& event) {
  switch (event.kind) {
    case MouseReport::kMove: {
      const MousePoint to = clamped(event.x, event.y);
      if (to == position_) return 0;
      position_ = to;
      return kMouseMoved;
    }
    case MouseReport::kPress:
    case MouseReport::kRelease: {
      const bool down = event.kind == MouseReport::kPress;
      const uint8_t bit = uint8_t(1u << event.button);
      if (((buttons_ & bit) != 0) == down) return 0;
      buttons_ = down ? uint8_t(buttons_ | bit) : uint8_t(buttons_ & ~bit);
      Transitions& t = (down ? presses_ : releases_)[event.button];
      ++t.count;
      t.last = position_;
      if (event.button == MouseReport::kLeft) return down ? kMouseLeftPressed : kMouseLeftReleased;
      return down ? kMouseRightPressed : kMouseRightReleased;
    }
  }
  return 0;
}

void MouseDriver::call_handler(uint16_t events) {
  sys::Regs regs;
  regs.ax = events;
  regs.bx = buttons_;
  regs.cx = uint16_t(position_.x);
  regs.dx = uint16_t(position_.y);
  // SI and DI carry the mickey counts of a relative mouse; input here comes
  // as absolute positions, so there are none.
  regs.si = 0;
  regs.di = 0;
  // As Microsoft's driver does: a far call, the handler ends with RETF.
  machine_.call_far(handler_, regs);
}

}  // namespace pc
