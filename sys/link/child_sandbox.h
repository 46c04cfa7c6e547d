// The confinement of a program that runs as a child process of the machine.
// Once it has mapped the machine's memory and its link page, it may only
// wait and wake through the link (futexes on the shared page), read the
// clock, end, and write diagnostics on standard error: no files, no
// sockets, no new processes, no new memory. Any other system call ends it:
// its number goes into the link page, for the machine to name in a machine
// fault.
#pragma once

#include "sys/link/link_channel.h"

namespace sys::link {

// False when the kernel refused the filter.
bool enter_sandbox(Page* page);

}  // namespace sys::link
