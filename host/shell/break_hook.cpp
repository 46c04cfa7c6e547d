#include "host/shell/break_hook.h"

#include "api/dos_process.h"
#include "sys/program.h"

namespace host {

// DOS issues INT 23h with the registers of the call it was in; returning
// with carry clear lets that call go on. A handler may end the running
// program with function 4Ch, which is what DOS's own does (with return code
// 0) and what works on every DOS: the host's own stub returns with IRET.
SYS_INTERRUPT_HANDLER(break_hook) {
  if (api::dos_current_psp() == sys::psp_segment()) {
    frame.set_carry(false);
    return;
  }
  api::dos_terminate(0);
}

}  // namespace host
