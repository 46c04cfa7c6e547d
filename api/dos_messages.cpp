/*
 * Sends text out through the caller's buffer and brings one key back in AL, both by INT 21h.
 */
#include "api/dos_messages.h"

#include "api/dos_functions.h"
#include "api/dos_result.h"

namespace api {

void dos_write_string(const char* text, uint8_t* buffer, uint16_t size) {
  // One byte stays free for the terminator, so size 2 sends one character.
  const uint16_t n = copy_for_dos(text, buffer, uint16_t(size - 1), LineEnds::kAsWritten);
  buffer[n] = kDosStringEnd;
  const sys::FarPtr at = sys::far_address_of(buffer);
  sys::Regs r;
  r.ah() = kDosWriteString;
  r.ds = at.seg;
  r.dx = at.off;
  dos_call(r);
}

uint8_t dos_direct_console_input() {
  sys::Regs r;
  r.ah() = kDosDirectConsoleInput;
  dos_call(r);
  return r.al();
}

}  // namespace api
