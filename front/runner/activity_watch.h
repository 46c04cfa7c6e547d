// Tells an activity that has ended from the catalogue that was left, by how
// deep the programs that DOS EXEC runs are nested. The runner starts the
// host, the host's EXEC its client (the catalogue, kel.BAB), and the
// client's EXEC the module of an activity (*.ZUK): a program that the
// client's EXEC ran to its end, or could not start (the catalogue then
// reports the error and waits for a key), is an activity that ended. The
// catalogue left by Escape EXECs nothing, so its end is never one.
//
// It stands between DOS and the launcher DOS's EXEC uses; the first program
// is started by the runner through another launcher and is not counted.
#pragma once

#include <cstdint>
#include <string>

#include "pc/dos/program_launcher.h"

namespace front {

class ActivityWatch final : public pc::ProgramLauncher {
 public:
  explicit ActivityWatch(pc::ProgramLauncher& inner) : inner_(inner) {}

  bool is_program(const std::string& host_path) override { return inner_.is_program(host_path); }
  pc::LaunchResult run(const std::string& host_path, uint16_t psp_segment,
                       uint16_t block_paragraphs) override;

  // An EXEC that DOS refused (its exec failure listener): the program that
  // asked is the one running now.
  void exec_failed();

  // Whether an activity has ended since the last call.
  bool take_activity_ended();

 private:
  pc::ProgramLauncher& inner_;
  int running_ = 0;  // the programs started through EXEC that have not ended
  bool activity_ended_ = false;
};

}  // namespace front
