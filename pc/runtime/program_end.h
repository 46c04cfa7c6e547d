// The end of a program that runs in the machine's process, as DOS function
// 4Ch makes it: thrown out of the program's code, caught where the program
// runtime started it.
#pragma once

namespace pc {

struct ProgramEnded {
  int code;
};

// Ends the running in-process program with a return code.
[[noreturn]] inline void end_running_program(int code) {
  throw ProgramEnded{code};
}

}  // namespace pc
