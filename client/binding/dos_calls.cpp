/*
 * Issues DOS requests through INT 21h. Each request fills its own registers, with the function
 * number in AH and any far pointer in DS:DX. Console text passes through the binding's shared
 * buffer first.
 */
#include "client/binding/dos_calls.h"

#include "client/binding/binding_state.h"
#include "sys/machine.h"

namespace client {

namespace {

constexpr uint8_t kDos = 0x21;
constexpr char kStringEnd = '$';

enum Function : uint8_t {
  kWriteString = 0x09,
  kCreate = 0x3C,
  kClose = 0x3E,
  kWrite = 0x40,
  kTerminate = 0x4C,
};

}  // namespace

DosResult dos_create(sys::FarPtr name) {
  sys::Regs r;
  r.ah() = kCreate;
  // Zero file attributes ask for an ordinary file.
  r.cx = 0;
  r.ds = name.seg;
  r.dx = name.off;
  sys::int86(kDos, r);
  // With carry set, AX is the error code; otherwise it is the new handle.
  if (r.carry()) return {r.ax, 0};
  return {0, r.ax};
}

void dos_close(uint16_t handle) {
  sys::Regs r;
  r.ah() = kClose;
  r.bx = handle;
  sys::int86(kDos, r);
}

void dos_write(uint16_t handle, sys::FarPtr bytes, uint16_t count) {
  sys::Regs r;
  r.ah() = kWrite;
  r.bx = handle;
  r.cx = count;
  r.ds = bytes.seg;
  r.dx = bytes.off;
  sys::int86(kDos, r);
}

void console_text(const char* text) {
  char* buffer = binding().console;
  uint16_t n = 0;
  // The + 1 reserves room for the terminator: 64 bytes hold at most 63 characters.
  while (text[n] != '\0' && n + 1 < kConsoleBufferBytes) {
    buffer[n] = text[n];
    ++n;
  }
  buffer[n] = kStringEnd;
  const sys::FarPtr at = sys::far_address_of(buffer);
  sys::Regs r;
  r.ah() = kWriteString;
  r.ds = at.seg;
  r.dx = at.off;
  sys::int86(kDos, r);
}

void end_program(uint8_t return_code) {
  // Should the terminate call return, it is issued again, so callers never regain control.
  for (;;) {
    sys::Regs r;
    r.ah() = kTerminate;
    r.al() = return_code;
    sys::int86(kDos, r);
  }
}

}  // namespace client
