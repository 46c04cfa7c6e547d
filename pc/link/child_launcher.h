// Runs program files that are native executables of this machine as child
// processes linked to it.
#pragma once

#include <string>

#include "pc/dos/program_launcher.h"

namespace pc {

class ProgramRuntime;

class ChildLauncher : public ProgramLauncher {
 public:
  explicit ChildLauncher(ProgramRuntime& runtime) : runtime_(runtime) {}

  // A native executable (an ELF file); whether it is one of this machine's
  // programs shows when it starts: one that does not say hello is refused.
  bool is_program(const std::string& host_path) override;
  LaunchResult run(const std::string& host_path, uint16_t psp_segment,
                   uint16_t block_paragraphs) override;

 private:
  ProgramRuntime& runtime_;
};

}  // namespace pc
