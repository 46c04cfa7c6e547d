// The host's own BIOS video calls. While the hooks are installed they go
// through the INT 10h vector that was there before the host's hook, so the
// hook sees only the calls of the client, of DOS and of their run-time code.
#pragma once

#include "sys/regs.h"

namespace host {

void bios_video(sys::Regs& regs);

// INT 10h itself, whoever holds the vector, for the calls of service 10 (the
// mode, the CGA colours, the EGA palette): a repeated service 10 thus passes
// them through the host's own BIOS video hook, which lets the CGA colour
// select through and keeps the EGA palette registers as the client left them.
void video_interrupt(sys::Regs& regs);

}  // namespace host
