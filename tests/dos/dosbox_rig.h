// DOSBox as a real PC for the DOS build: a drive directory of the test's own
// with the DOS programs in it, a configuration of our own (the machine, no
// display, no sound), the commands of its AUTOEXEC, and a time limit.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_dir.h"

namespace dos_test {

namespace fs = std::filesystem;

// Runs `argv` with `env` added to this process's environment, in `dir`, its
// output discarded; the exit status, or -1 when it did not end within
// `limit` (it is then killed). A kel_em run here may run native builds.
inline int run_program(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                       const fs::path& dir, std::chrono::seconds limit,
                       const fs::path& output = {}) {
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(dir.c_str()) != 0) _exit(126);
    putenv(const_cast<char*>("KEL_EM_NATIVE_PROGRAMS=on"));
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    const std::string out = output.empty() ? std::string("/dev/null") : output.string();
    if (freopen(out.c_str(), "w", stdout) == nullptr) _exit(126);
    if (freopen("/dev/null", "w", stderr) == nullptr) _exit(126);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class DosBox {
 public:
  // `machine`: DOSBox's name of the PC (vgaonly, ega, cga, hercules).
  DosBox(const fs::path& dir, std::string machine) : dir_(dir), machine_(std::move(machine)) {
    fs::create_directories(dir_ / "c");
  }

  fs::path drive() const { return dir_ / "c"; }

  // A file of the DOS build put on drive C:.
  void install(const fs::path& program) {
    fs::copy_file(program, drive() / program.filename(), fs::copy_options::overwrite_existing);
  }

  // Runs the AUTOEXEC commands on drive C: and ends DOSBox; false when it
  // did not end in time.
  bool run(const std::vector<std::string>& commands) {
    std::ofstream conf(dir_ / "dosbox.conf");
    conf << "[sdl]\noutput=surface\n"
         << "[dosbox]\nmachine=" << machine_ << "\nmemsize=4\n"
         << "[cpu]\ncore=normal\ncputype=386\ncycles=max\n"
         << "[mixer]\nnosound=true\n[speaker]\npcspeaker=false\n"
         << "[autoexec]\nmount c \"" << drive().string() << "\"\nc:\n";
    for (const std::string& c : commands) conf << c << "\n";
    conf << "exit\n";
    conf.close();
    const int status = run_program(
        {DOSBOX_PATH, "-conf", (dir_ / "dosbox.conf").string(), "-noconsole"},
        {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"}, dir_, std::chrono::seconds(60));
    return status == 0;
  }

  std::string file(const std::string& name) const {
    return test_support::read_file(drive() / name);
  }

 private:
  fs::path dir_;
  std::string machine_;
};

}  // namespace dos_test
