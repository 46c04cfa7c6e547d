// The confinement of a program that runs as a child process of the machine.
//
// The filter is in force before the program's first instruction: the
// machine compiles it for the child's process once that exists, the forked
// child loads it and only then executes the program. What the filter
// allows is what a program of this machine needs, from the start-up code of
// a static executable to the end of its main: wait and wake through the
// link (futexes on the shared page), map the machine's memory and the link,
// manage its own memory (never executable), read the clock, end, and write
// diagnostics on standard error. No files, no sockets, no processes, no
// descriptors.
//
// A call the filter refuses is not answered: the kernel holds the program in
// it and tells the machine (seccomp's user notification), which ends the
// program as a machine fault naming the call. No signal is raised, so
// nothing the program does with its signals can hide a refused call.
//
// Native only (Linux, x86-64).
#pragma once

#include <linux/filter.h>
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pc {

// The descriptors of a child as it is executed.
struct ChildDescriptors {
  int memory;   // the machine's memory
  int link;     // the link page
  int sandbox;  // the socket over which the filter comes and its listener goes
  int program;  // the program file, executed through it (closed as it runs)
};

// The most instructions a filter has (the kernel's own limit is 4096).
constexpr size_t kMaxFilterInstructions = 4096;

// Compiles the filter for the child process `child`. `empty_path` is the
// address, in the child, of the empty path it passes to execveat: the one
// execution the filter allows is that of `descriptors.program` through it.
// False when libseccomp refused the rules.
bool compile_child_filter(pid_t child, const ChildDescriptors& descriptors, const char* empty_path,
                          std::vector<sock_filter>& program);

// In the forked child, before the program runs (async-signal-safe): sets no
// new privileges and loads the filter; returns the listener's descriptor,
// or -1 when the kernel refused.
int load_child_filter(const sock_filter* program, uint16_t count);

// The machine's end of a child's filter: the calls it holds the child in.
class RefusedCalls {
 public:
  explicit RefusedCalls(int listener) : listener_(listener) {}
  ~RefusedCalls();
  RefusedCalls(const RefusedCalls&) = delete;
  RefusedCalls& operator=(const RefusedCalls&) = delete;

  // The call the child is held in, named ("system call openat (257)"), or
  // nothing when it is in none.
  std::optional<std::string> take();

 private:
  int listener_;
};

}  // namespace pc
