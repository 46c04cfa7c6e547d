// Runs the DOS programs of the drive (.COM files and MZ executables) on the
// machine's processor, each under the program runtime as a native program
// runs, so that its end, its faults and its name are kept the same way.
#pragma once

#include <string>
#include <vector>

#include "pc/dos/memory_arena.h"
#include "pc/dos/program_launcher.h"

namespace pc {

class ProgramRuntime;

class GuestLauncher : public ProgramLauncher {
 public:
  explicit GuestLauncher(ProgramRuntime& runtime);
  ~GuestLauncher() override;
  GuestLauncher(const GuestLauncher&) = delete;
  GuestLauncher& operator=(const GuestLauncher&) = delete;

  // A .COM file or an MZ executable: any file but an empty one and a native
  // executable.
  bool is_program(const std::string& host_path) override;
  LaunchResult run(const std::string& host_path, uint16_t psp_segment,
                   uint16_t block_paragraphs) override;

 private:
  // Guest code is what lies in the memory of a program that runs on the
  // processor: its own block and the blocks it has allocated.
  bool is_guest_code(uint32_t linear) const;

  ProgramRuntime& runtime_;
  dos::MemoryArena arena_;
  std::vector<uint16_t> running_;  // their PSPs
};

}  // namespace pc
