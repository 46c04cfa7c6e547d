#include "host/shell/system_hooks.h"

#include "host/screen/cursor.h"
#include "host/shell/host_state.h"
#include "sys/machine.h"

namespace host {

namespace {

constexpr uint8_t kDosCopyVector = 0x60;
constexpr uint8_t kPaletteRegisters = 0x10;

}  // namespace

// Print Screen would have the BIOS print the PC's own screen, which shows
// nothing of the client's: the previous handler is not called.
SYS_INTERRUPT_HANDLER(print_screen_hook) {
  static_cast<void>(frame);
}

// Calls reach the BIOS unchanged, except the palette registers: the
// emulated screen's colours belong to the host (service 20 sets them through
// the saved vector), so neither the client nor a repeated service 10 changes
// them this way. The caller keeps its own flags.
SYS_INTERRUPT_HANDLER(video_hook) {
  if (frame.ah() == kPaletteRegisters) return;
  sys::Regs r = frame;
  sys::call_interrupt_handler(state().hooks.previous_int10, r);
  frame.ax = r.ax;
  frame.bx = r.bx;
  frame.cx = r.cx;
  frame.dx = r.dx;
  frame.si = r.si;
  frame.di = r.di;
  frame.ds = r.ds;
  frame.es = r.es;
}

SYS_INTERRUPT_HANDLER(timer_hook) {
  sys::Regs r = frame;
  sys::call_interrupt_handler(state().hooks.saved_int1c, r);
  cursor_blink_step();
}

// The caller sees DOS's registers and flags, all but the interrupt flag,
// which DOS returns as the hook's INT 60h left it (clear) and which the
// caller's own IRET must restore.
SYS_INTERRUPT_HANDLER(dos_hook) {
  sys::Regs r = frame;
  sys::int86(kDosCopyVector, r);
  frame.ax = r.ax;
  frame.bx = r.bx;
  frame.cx = r.cx;
  frame.dx = r.dx;
  frame.si = r.si;
  frame.di = r.di;
  frame.bp = r.bp;
  frame.ds = r.ds;
  frame.es = r.es;
  frame.flags = uint16_t((r.flags & ~sys::kInterruptFlag) | (frame.flags & sys::kInterruptFlag));
}

}  // namespace host
