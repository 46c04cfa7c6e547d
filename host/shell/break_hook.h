// The host's INT 23h, which DOS calls when it sees Ctrl+C or Ctrl-Break at
// one of its checks. The host holds it from its start to its end: a break
// at one of the host's own DOS calls is ignored (the host's hooks and
// INT 61h lead into it, and it must not end with them in place), and a
// break in the client, or a program the client started, ends that program
// as DOS ends it, and the host carries on.
#pragma once

#include "sys/program.h"

namespace host {

SYS_INTERRUPT_HANDLER(break_hook);

}  // namespace host
