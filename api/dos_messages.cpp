#include "api/dos_messages.h"

#include "api/dos_functions.h"
#include "api/dos_result.h"

namespace api {

void dos_write_string(sys::FarPtr text) {
  sys::Regs r;
  r.ah() = kDosWriteString;
  r.ds = text.seg;
  r.dx = text.off;
  dos_call(r);
}

uint8_t dos_direct_console_input() {
  sys::Regs r;
  r.ah() = kDosDirectConsoleInput;
  dos_call(r);
  return r.al();
}

}  // namespace api
