// The rig of the host tests: kel_em's host runs as the first program of a
// fresh headless machine, in a drive directory of its own, and a body of test
// code, started by the host's EXEC as kel.BAB, acts as the client.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "front/runner/runner.h"
#include "host/shell/host_main.h"
#include "pc/machine.h"
#include "pc/runtime/program_runtime.h"
#include "tests/support/temp_dir.h"

namespace host_test {

namespace fs = std::filesystem;

class HostRig : public ::testing::Test {
 protected:
  HostRig() {
    env_["KEL_EM_DRIVE"] = dir_.string();
    // The files a user keeps (the printer's stream and sheets) go into the
    // test's own directory, never the user's pictures folder.
    env_["KEL_EM_OUTPUT"] = dir_.string();
    // The host's test clients are native programs.
    env_["KEL_EM_NATIVE_PROGRAMS"] = "on";
  }

  // A KEL_EM_* setting of the runner (KEL_EM_ADAPTER and the like).
  void setting(const std::string& name, const std::string& value) { env_[name] = value; }

  void script(const std::string& text) {
    write_file("script.txt", text);
    env_["KEL_EM_SCRIPT"] = (dir_ / "script.txt").string();
  }

  void write_file(const std::string& name, const std::string& content) {
    test_support::write_file(dir_ / name, content);
  }

  // The in-process client, run when the host EXECs kel.BAB. EXEC finds the
  // file in the drive directory first, so there is one, whatever it holds.
  void client(std::function<int()> body) {
    client_ = std::move(body);
    write_file("kel.BAB", "in-process client");
  }

  // Runs kel_em's host with these arguments and DOS environment strings;
  // returns the run's exit status. out_ and err_ hold the run's standard
  // output and error.
  int run(const std::vector<std::string>& arguments = {},
          const std::vector<std::string>& environment = {}) {
    std::vector<front::BuiltinProgram> builtins;
    if (client_) builtins.push_back({"kel.BAB", nullptr, client_});
    front::RunObserver observer;
    observer.before = [this](pc::ProgramRuntime& r) {
      runtime_ = &r;
      if (before_) before_(r.machine());
    };
    observer.after = [this](pc::ProgramRuntime& r) {
      if (after_) after_(r.machine());
      runtime_ = nullptr;
    };
    std::ostringstream out, err;
    const int status = front::run_machine(
        {&kKelEmHost, "KEL_EM.EXE"}, arguments, environment,
        [this](const char* name) -> const char* {
          const auto it = env_.find(name);
          return it == env_.end() ? nullptr : it->second.c_str();
        },
        out, err, builtins, observer);
    out_ = out.str();
    err_ = err.str();
    return status;
  }

  // The machine of the run in progress and its programs; for client code.
  pc::Machine& machine() { return runtime_->machine(); }
  pc::ProgramRuntime& programs() { return *runtime_; }

  // Called with the machine before the host starts and after it has ended.
  std::function<void(pc::Machine&)> before_;
  std::function<void(pc::Machine&)> after_;
  // The run's DOS drive, a directory of the test's own.
  test_support::TempDir drive_dir_{"host_test"};
  const fs::path dir_ = drive_dir_.path();
  std::string out_;
  std::string err_;

 private:
  std::map<std::string, std::string> env_;
  std::function<int()> client_;
  pc::ProgramRuntime* runtime_ = nullptr;
};

}  // namespace host_test
