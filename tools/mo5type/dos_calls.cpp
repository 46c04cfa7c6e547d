/*
 * Issues DOS file services through interrupt 21h. Calls with a name go through by_name and those
 * moving bytes through transfer; both pass the address in DS:DX and end in call, which turns carry
 * and AX into a DosResult. A handle from opening or creating serves until close_file.
 */
#include "tools/mo5type/dos_calls.h"

#include "sys/machine.h"
#include "sys/program.h"
#include "tools/mo5type/mo5type_data.h"

namespace mo5type {

namespace {

constexpr uint8_t kDos = 0x21;
constexpr uint16_t kStandardError = 2;

enum Function : uint8_t {
  kCreate = 0x3C,
  kOpen = 0x3D,
  kClose = 0x3E,
  kRead = 0x3F,
  kWrite = 0x40,
};

constexpr uint8_t kReadAccess = 0x00;

DosResult call(sys::Regs& r) {
  sys::int86(kDos, r);
  return DosResult{!r.carry(), r.ax};
}

DosResult by_name(uint8_t function, uint8_t al, const char* name) {
  const sys::FarPtr at = sys::far_address_of(name);
  sys::Regs r;
  r.ah() = function;
  r.al() = al;
  // Create takes its attributes from CX; open ignores it.
  r.cx = 0;
  r.ds = at.seg;
  r.dx = at.off;
  return call(r);
}

// Serves reads too: DOS then stores through the pointer, despite the const.
DosResult transfer(uint8_t function, uint16_t handle, const uint8_t* bytes, uint16_t count) {
  const sys::FarPtr at = sys::far_address_of(bytes);
  sys::Regs r;
  r.ah() = function;
  r.bx = handle;
  r.cx = count;
  r.ds = at.seg;
  r.dx = at.off;
  return call(r);
}

}  // namespace

DosResult open_for_reading(const char* name) {
  return by_name(kOpen, kReadAccess, name);
}

DosResult create_file(const char* name) {
  return by_name(kCreate, 0, name);
}

DosResult read_file(uint16_t handle, uint8_t* to, uint16_t count) {
  return transfer(kRead, handle, to, count);
}

// With a count of 0 DOS sets the file's length to the current position.
DosResult write_file(uint16_t handle, const uint8_t* from, uint16_t count) {
  return transfer(kWrite, handle, from, count);
}

void close_file(uint16_t handle) {
  sys::Regs r;
  r.ah() = kClose;
  r.bx = handle;
  call(r);
}

// DOS reads the text from the far data, so it is copied there first.
void message(const char* text) {
  char* buffer = data().message;
  uint16_t n = 0;
  // Longer text is cut at kMessageBytes; DOS goes by n, so no terminator is copied.
  while (text[n] != '\0' && n < kMessageBytes) {
    buffer[n] = text[n];
    ++n;
  }
  transfer(kWrite, kStandardError, reinterpret_cast<const uint8_t*>(buffer), n);
}

}  // namespace mo5type
