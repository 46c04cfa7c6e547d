// Runs programs that are linked into the machine's own process (the host of
// kel_em, test programs), each known under a file path of its own.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "pc/dos/program_launcher.h"
#include "sys/program.h"

namespace pc {

class ProgramRuntime;

class BuiltinLauncher : public ProgramLauncher {
 public:
  explicit BuiltinLauncher(ProgramRuntime& runtime) : runtime_(runtime) {}

  void add(const std::string& host_path, const sys::ProgramInfo& program) {
    programs_[host_path] = &program;
  }
  // A body of code run as a program without far data (test clients).
  void add(const std::string& host_path, std::function<int()> body) {
    bodies_[host_path] = std::move(body);
  }

  bool is_program(const std::string& host_path) override {
    return programs_.count(host_path) != 0 || bodies_.count(host_path) != 0;
  }
  LaunchResult run(const std::string& host_path, uint16_t psp_segment,
                   uint16_t block_paragraphs) override;

 private:
  ProgramRuntime& runtime_;
  std::map<std::string, const sys::ProgramInfo*> programs_;
  std::map<std::string, std::function<int()>> bodies_;
};

// Tries a list of launchers in order: the first that knows the file runs it.
class LauncherChain : public ProgramLauncher {
 public:
  LauncherChain(ProgramLauncher& first, ProgramLauncher& second) : first_(first), second_(second) {}
  bool is_program(const std::string& host_path) override {
    return first_.is_program(host_path) || second_.is_program(host_path);
  }
  LaunchResult run(const std::string& host_path, uint16_t psp_segment,
                   uint16_t block_paragraphs) override {
    ProgramLauncher& l = first_.is_program(host_path) ? first_ : second_;
    return l.run(host_path, psp_segment, block_paragraphs);
  }

 private:
  ProgramLauncher& first_;
  ProgramLauncher& second_;
};

}  // namespace pc
