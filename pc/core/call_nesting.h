// How deep calls between programs and the machine may nest: a program's INT
// into the machine's routines, the machine's calls into a program's code
// (its hooks, a DOS program on the processor), and programs started by EXEC
// inside them. Far more than any program's chain of hooks needs, far less
// than what would exhaust the native stack of kel_em's process.
#pragma once

namespace pc {

constexpr int kMaxCallNesting = 64;

}  // namespace pc
