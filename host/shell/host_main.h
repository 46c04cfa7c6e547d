// The kel_em host program.
#pragma once

#include "sys/program.h"

namespace host {

// Exit codes: a bad option ends with 1; after a run that reached the launch,
// 0 when the client ran (whatever it returned) and 4 when it could not start.
constexpr int kExitClientRan = 0;
constexpr int kExitBadOption = 1;
constexpr int kExitClientNotStarted = 4;

int host_main();

}  // namespace host

extern const sys::ProgramInfo kKelEmHost;
