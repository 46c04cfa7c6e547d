// The host's own BIOS video calls. While the hooks are installed they go
// through the INT 10h vector that was there before the host's hook, so the
// hook sees only the calls of the client, of DOS and of their run-time code.
#pragma once

#include "sys/regs.h"

namespace host {

void bios_video(sys::Regs& regs);

}  // namespace host
