#include "host/shell/dos_console.h"

#include "host/shell/host_state.h"
#include "sys/machine.h"
#include "sys/program.h"

namespace host::console {

namespace {

constexpr uint16_t kStandardOutput = 1;

void flush(uint16_t n) {
  if (n == 0) return;
  const sys::FarPtr at = sys::far_address_of(state().transfer);
  sys::Regs r;
  r.ah() = 0x40;
  r.bx = kStandardOutput;
  r.cx = n;
  r.ds = at.seg;
  r.dx = at.off;
  sys::int86(0x21, r);
}

}  // namespace

void write(const char* text) {
  uint8_t* buffer = state().transfer;
  uint16_t n = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    if (n + 2u > sizeof(HostData::transfer)) {
      flush(n);
      n = 0;
    }
    if (*p == '\n') buffer[n++] = '\r';
    buffer[n++] = uint8_t(*p);
  }
  flush(n);
}

void line(const char* text) {
  write(text);
  write("\n");
}

void clear_screen() {
  sys::Regs r;
  r.ah() = 0x0F;  // the page and the width of the mode in use
  sys::int86(0x10, r);
  const uint8_t columns = r.ah();
  const uint8_t page = r.bh();
  r = sys::Regs{};
  r.ax = 0x0600;  // scroll up by 0 lines: clear the window
  r.bh() = 0x07;
  r.cx = 0x0000;
  r.dh() = 24;
  r.dl() = uint8_t(columns - 1);
  sys::int86(0x10, r);
  r = sys::Regs{};
  r.ah() = 0x02;
  r.bh() = page;
  r.dx = 0x0000;
  sys::int86(0x10, r);
}

void wait_key() {
  sys::Regs r;
  r.ah() = 0x07;  // direct console input without echo, no Ctrl+C check
  sys::int86(0x21, r);
}

}  // namespace host::console
