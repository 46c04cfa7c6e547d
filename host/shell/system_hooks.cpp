// The print-screen and timer-tick hooks. The BIOS video hook and the DOS hook
// have files of their own.
#include "host/shell/system_hooks.h"

#include "api/bios_data_area.h"
#include "api/bios_keyboard.h"
#include "api/interrupts.h"
#include "host/base/host_state.h"
#include "host/input/mouse_hook.h"
#include "host/printer/hard_copy.h"
#include "host/screen/text/cursor.h"
#include "sys/machine.h"

namespace host {

// Print Screen prints the MO5 screen, in double size while the right Shift
// key is held. The BIOS's own screen print (the previous handler) would print
// the PC's text screen, which shows nothing of the client's: it is not
// called. Whether the printer took the page makes no difference here.
SYS_INTERRUPT_HANDLER(print_screen_hook) {
  static_cast<void>(frame);
  sys::Regs r;
  r.ah() = api::kKeyboardShiftFlags;
  sys::int86(api::kKeyboardInterrupt, r);
  hard_copy((r.al() & api::kRightShiftDown) != 0 ? 1 : 0);
}

// The previous handler first, as a chain of tick handlers expects; then the
// host's work on the tick, the pointer's and the text cursor's blinking step,
// each guarded by its own state (the pointer's, the cursor hide depth).
SYS_INTERRUPT_HANDLER(timer_hook) {
  sys::Regs r = frame;
  sys::call_interrupt_handler(state().hooks.saved_int1c, r);
  pointer_tick();
  cursor_blink_step();
}

}  // namespace host
