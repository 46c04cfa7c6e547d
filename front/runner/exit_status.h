// kel_em's exit statuses besides the first program's own return code (the
// host's: 0 the client ran, 1 a bad option, 4 the client could not start).
#pragma once

namespace front {

enum ExitStatus : int {
  kExitBadCommandLine = 1,  // longer than DOS takes
  kExitBadSetting = 2,      // a bad setting or script, or the first program could not start
  kExitOutputLost = 2,   // a printer's file, the sound log, a video dump or a shot was not written
  kExitInputRanOut = 3,  // the script ended while a program waited for input
  kExitClientNotStarted = 4,  // as the host's own: a program could not start, its key not pressed
  kExitProgramKilled = 5,     // a program of the run was killed by a signal
  kExitTimedOut = 6,          // KEL_EM_TIMEOUT passed without a program waiting for input
  kExitMachineFault = 255,    // a machine fault ended the host (its return code then)
};

}  // namespace front
