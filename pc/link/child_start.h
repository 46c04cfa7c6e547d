// The start of a child program, from fork to its first instruction: the
// forked child puts its descriptors in place, loads the filter the machine
// compiled for its process (child_sandbox.h), hands the filter's listener to
// the machine and executes the program.
//
// Native only (Linux, x86-64).
#pragma once

#include <linux/filter.h>
#include <sys/types.h>

#include <vector>

#include "pc/link/child_sandbox.h"

namespace pc {

// The descriptors a child is executed with: the machine's memory and the
// link page, which it keeps, and the two of its start, which close as the
// program runs. Standard input and output are the null device; standard
// error is the machine's, for a program's dying words.
constexpr ChildDescriptors kChildDescriptors{200, 201, 202, 203};

// What the forked child needs, all of it made before fork: the descriptors
// as the machine has them, room for the filter (kMaxFilterInstructions),
// the program's arguments and environment, and the empty path of its
// execution.
struct ChildStart {
  int memory;
  int link;
  int sandbox;  // the child's end of a socket pair with the machine
  int program;  // the program file, opened with O_PATH
  int null_device;
  sock_filter* filter;
  char** argv;
  char** envp;
  const char* empty_path;
};

// The forked child's part, with only calls that are safe after fork; it
// ends the process (status 127) when a step fails.
[[noreturn]] void start_child(const ChildStart& start);

// The machine's part, on its end of the socket pair: compiles the filter for
// the child's process, sends it, and returns the filter's listener; -1 when
// the child could not be confined.
int hand_over_filter(int socket, pid_t child, const char* empty_path,
                     std::vector<sock_filter>& filter);

}  // namespace pc
