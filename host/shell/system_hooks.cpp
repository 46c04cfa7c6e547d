// The print-screen and timer-tick hooks. The BIOS video hook and the DOS hook
// have files of their own.
#include "host/shell/system_hooks.h"

#include "host/printer/hard_copy.h"
#include "host/screen/cursor.h"
#include "host/shell/host_state.h"
#include "sys/machine.h"

namespace host {

namespace {

constexpr uint8_t kKeyboardService = 0x16;
constexpr uint8_t kShiftState = 0x02;
constexpr uint8_t kRightShift = 0x01;  // bit 0 of the shift state

}  // namespace

// Print Screen prints the MO5 screen, in double size while the right Shift
// key is held. The BIOS's own screen print (the previous handler) would print
// the PC's text screen, which shows nothing of the client's: it is not
// called. Whether the printer took the page makes no difference here.
SYS_INTERRUPT_HANDLER(print_screen_hook) {
  static_cast<void>(frame);
  sys::Regs r;
  r.ah() = kShiftState;
  sys::int86(kKeyboardService, r);
  hard_copy((r.al() & kRightShift) != 0 ? 1 : 0);
}

// The previous handler first, as a chain of tick handlers expects; then the
// host's tick work, which guards itself with the cursor hide depth.
SYS_INTERRUPT_HANDLER(timer_hook) {
  sys::Regs r = frame;
  sys::call_interrupt_handler(state().hooks.saved_int1c, r);
  cursor_blink_step();
}

}  // namespace host
