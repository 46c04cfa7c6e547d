// Plays an input script on the machine's clock: input goes to the keyboard
// and the mouse as if typed, `wait` lets machine time pass, `sync` waits for
// the program to wait for input, `shot` writes the picture. When the script
// is done and the program waits for input that is not there, input has run
// out: the running program is ended as DOS ends a program, and so is every
// program that waits for input after it.
#pragma once

#include <ostream>

#include "front/runner/script.h"
#include "pc/machine.h"
#include "pc/runtime/program_runtime.h"

namespace front {

class ScriptPlayer {
 public:
  ScriptPlayer(pc::ProgramRuntime& runtime, Script script, std::ostream& errors);

  // Hooks the machine's idle and program-end points and plays the commands
  // that come before the first wait.
  void start();
  bool input_ran_out() const { return ran_out_; }
  // A command could not be done (a shot that cannot be written): the rest of
  // the script is dropped and the run ends at the next wait for input.
  bool failed() const { return failed_; }
  // The idle hook start() installs; a front end that takes the hook over
  // calls it from its own.
  void on_idle(pc::IdleReason reason);
  // Every command has been played and nothing is awaited.
  bool done() const {
    return next_ >= script_.commands.size() && !waiting_for_sync_ && !waiting_for_time_;
  }

 private:
  void play();
  void run_command(const ScriptCommand& c);

  // Machine time passes before the script goes on.
  void wait_for(int64_t duration_ns);

  pc::ProgramRuntime& runtime_;
  pc::Machine& machine_;
  Script script_;
  std::ostream& errors_;
  size_t next_ = 0;
  bool waiting_for_sync_ = false;
  bool waiting_for_time_ = false;
  bool ran_out_ = false;
  bool failed_ = false;
};

}  // namespace front
