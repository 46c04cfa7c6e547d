// Running the client file with DOS EXEC and reporting why it could not run.
#pragma once

#include <cstdint>

namespace host {

// Runs "<software name>.BAB" from the current directory with the host's own
// arguments, a copy of its environment and FCBs parsed from the arguments,
// and waits for it. On failure writes the message of the error's class and
// waits for a key. Returns the DOS error, 0 when the client ran.
uint16_t launch_client(const char* const* words, int count);

// The message of a DOS error returned by EXEC.
const char* launch_error_message(uint16_t dos_error);

}  // namespace host
