// The DOS hook: what the client writes to its text channel, the captured
// output handle, is drawn on the emulated screen; every other call goes to
// DOS through INT 60h, which holds the DOS vector the hook replaced.
#include "api/dos_functions.h"
#include "host/base/host_state.h"
#include "host/screen/text/char_output.h"
#include "host/shell/system_hooks.h"
#include "sys/machine.h"

namespace host {

namespace {

constexpr uint8_t kLineFeed = 0x0A;
constexpr uint8_t kDoubleHeight = 0x01;  // bit 0 of char_size

// DOS comes back with the interrupt and trap flags as they were inside this
// hook, both cleared by the caller's INT; the caller's own come back from its
// IRET.
constexpr uint16_t kCallersFlags = sys::kInterruptFlag | sys::kTrapFlag;

// The CX bytes at DS:DX, CX taken as a signed count, as MO5 text. A double-
// height line feed needs two rows: each line feed then goes to put_char
// twice.
void draw_write(const HostData& h, const sys::Regs& frame) {
  const int16_t count = int16_t(frame.cx);
  for (int16_t i = 0; i < count; ++i) {
    const uint8_t byte = sys::peek8(sys::FarPtr{uint16_t(frame.dx + i), frame.ds});
    put_char(byte);
    if (byte == kLineFeed && (h.screen.char_size & kDoubleHeight) != 0) put_char(byte);
  }
}

// The caller sees exactly what DOS returned, every register and flag, but
// for kCallersFlags.
void pass_to_dos(sys::Regs& frame) {
  sys::Regs r = frame;
  sys::int86(kDosCopyInterrupt, r);
  frame.ax = r.ax;
  frame.bx = r.bx;
  frame.cx = r.cx;
  frame.dx = r.dx;
  frame.si = r.si;
  frame.di = r.di;
  frame.bp = r.bp;
  frame.ds = r.ds;
  frame.es = r.es;
  frame.flags = uint16_t((r.flags & ~kCallersFlags) | (frame.flags & kCallersFlags));
}

}  // namespace

// Until a file has been created or opened, the captured handle is 0, so the
// writes drawn are those to handle 0. The capture happens once per run of the
// host: the first create or open that DOS grants, whenever the hook is in.
SYS_INTERRUPT_HANDLER(dos_hook) {
  HostData& h = state();
  HookState& k = h.hooks;
  const uint8_t function = frame.ah();
  if (function == api::kDosWrite && frame.bx == k.captured_handle) {
    draw_write(h, frame);
    // As DOS answers a complete write.
    frame.set_carry(false);
    frame.ax = frame.cx;
    return;
  }
  pass_to_dos(frame);
  if (k.capture_armed == 0xFF && (function == api::kDosCreate || function == api::kDosOpen) &&
      !frame.carry()) {
    k.capture_armed = 0x00;
    k.captured_handle = frame.ax;
  }
}

}  // namespace host
