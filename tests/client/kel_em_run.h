// What the tests of the client tools share: the kel_em executable run in a
// drive directory of the test's own with a tool as its client kel.BAB, the
// files it leaves, and DOS EXEC of a tool from an in-process client.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pc/video/picture.h"
#include "sys/machine.h"
#include "sys/program.h"
#include "tests/support/dos_exec.h"
#include "tests/support/program_build.h"
#include "tests/support/screen_rig.h"
#include "tests/support/temp_dir.h"

namespace client_test {

namespace fs = std::filesystem;

// A PNG screenshot as the picture it was taken of.
inline bool read_png(const fs::path& path, pc::Picture& p) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return false;
  p.resize(int(image.width), int(image.height));
  for (size_t i = 0; i < p.pixels.size(); ++i) {
    p.pixels[i] = uint32_t(rgb[3 * i] << 16 | rgb[3 * i + 1] << 8 | rgb[3 * i + 2]);
  }
  return true;
}

// A drive directory of the running test's own (tests/support/temp_dir.h),
// with `client` (the build of it that the run tests) copied in as kel.BAB;
// removed at the end.
class KelEmDrive {
 public:
  KelEmDrive(const std::string& prefix, const char* client) : temp_(prefix), dir_(temp_.path()) {
    fs::copy_file(test_programs::program(client), dir_ / "kel.BAB");
  }

  const fs::path& dir() const { return dir_; }

  void write(const std::string& name, const std::string& content) const {
    test_support::write_file(dir_ / name, content);
  }
  std::string read(const std::string& name) const { return test_support::read_file(dir_ / name); }

  // kel_em with the adapter's settings, the input script and these
  // environment strings, run in the directory; its exit status. Its standard
  // output and error stay in the files "stdout" and "stderr".
  int run(const host_test::AdapterSetup& setup, const std::string& script,
          const std::vector<std::string>& environment = {},
          const std::vector<std::string>& options = {}) const {
    write("script.txt", script);
    std::vector<std::string> args = {KEL_EM_PATH};
    args.insert(args.end(), options.begin(), options.end());
    if (setup.option != nullptr) args.push_back(setup.option);
    std::vector<std::string> env = {"KEL_EM_DRIVE=" + dir_.string(),
                                    std::string("KEL_EM_ADAPTER=") + setup.machine,
                                    "KEL_EM_SCRIPT=" + (dir_ / "script.txt").string()};
    if (!test_programs::dos_build()) env.push_back(test_programs::native_programs_setting());
    env.insert(env.end(), environment.begin(), environment.end());
    // The files a user keeps go into the drive directory unless the test
    // names another folder: never into the user's pictures folder.
    bool output_named = false;
    for (const std::string& e : environment) output_named |= e.rfind("KEL_EM_OUTPUT=", 0) == 0;
    if (!output_named) env.push_back("KEL_EM_OUTPUT=" + dir_.string());
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, (dir_ / "stdout").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, (dir_ / "stderr").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The script's shots name files relative to the current directory.
    posix_spawn_file_actions_addchdir_np(&actions, dir_.c_str());
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(spawned, 0);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }

 private:
  test_support::TempDir temp_;
  fs::path dir_;
};

}  // namespace client_test
