// The folder of the files a user keeps: the pictures folder that
// user-dirs.dirs names, as xdg-user-dir reads it, else the home directory;
// made when the first file goes in; KEL_EM_OUTPUT and the configuration
// file's `output` in its place.
#include "front/runner/output_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "front/runner/config_file.h"
#include "front/runner/runner.h"
#include "front/runner/user_dirs.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class OutputFolderTest : public ::testing::Test {
 protected:
  front::Getenv getenv() const {
    return [this](const char* name) -> const char* {
      const auto it = env_.find(name);
      return it == env_.end() ? nullptr : it->second.c_str();
    };
  }

  test_support::TempDir temp_{"output_folder_test"};
  const fs::path dir_ = temp_.path();
  std::map<std::string, std::string> env_;
};

TEST_F(OutputFolderTest, TheDefaultIsKelEmInThePicturesFolderElseInTheHomeDirectory) {
  struct Case {
    const char* name;
    bool home;                 // HOME set to dir_/home
    bool config_home;          // XDG_CONFIG_HOME set to dir_/xdg
    const char* home_file;     // ~/.config/user-dirs.dirs, or null for none
    const char* xdg_file;      // $XDG_CONFIG_HOME/user-dirs.dirs, or null
    const char* pictures_env;  // XDG_PICTURES_DIR in the environment, or null
    std::string expected;      // below dir_; "" for no folder; "/..." absolute
  };
  const std::vector<Case> cases = {
      {"pictures under home", true, false,
       "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
       "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
       nullptr, nullptr, "home/Bilder/kel_em"},
      {"braced home, escapes", true, false, "XDG_PICTURES_DIR=\"${HOME}/Meine \\\"Bilder\\\"\"\n",
       nullptr, nullptr, "home/Meine \"Bilder\"/kel_em"},
      {"no file", true, false, nullptr, nullptr, nullptr, "home/kel_em"},
      {"the file names no pictures", true, false, "XDG_MUSIC_DIR=\"$HOME/Musik\"\n", nullptr,
       nullptr, "home/kel_em"},
      {"the last assignment counts", true, false,
       "XDG_PICTURES_DIR=\"$HOME/Alt\"\n  XDG_PICTURES_DIR=\"$HOME/Neu\"\n", nullptr, nullptr,
       "home/Neu/kel_em"},
      {"a relative value is no folder", true, false, "XDG_PICTURES_DIR=\"Bilder\"\n", nullptr,
       nullptr, "home/kel_em"},
      {"XDG_CONFIG_HOME's file, not ~/.config's", true, true, "XDG_PICTURES_DIR=\"$HOME/Falsch\"\n",
       "XDG_PICTURES_DIR=\"/srv/fotos\"\n", nullptr, "/srv/fotos/kel_em"},
      {"XDG_CONFIG_HOME without a file", true, true, "XDG_PICTURES_DIR=\"$HOME/Falsch\"\n", nullptr,
       nullptr, "home/kel_em"},
      {"the environment's where the file has none", true, false, nullptr, nullptr, "/srv/env",
       "/srv/env/kel_em"},
      {"no HOME", false, false, nullptr, nullptr, nullptr, ""},
      {"no HOME, an absolute folder", false, true, nullptr, "XDG_PICTURES_DIR=\"/srv/fotos\"\n",
       nullptr, "/srv/fotos/kel_em"},
      {"no HOME for $HOME", false, true, nullptr, "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", nullptr,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "home" / ".config");
    fs::create_directories(dir_ / "xdg");
    env_.clear();
    if (c.home) env_["HOME"] = (dir_ / "home").string();
    if (c.config_home) env_["XDG_CONFIG_HOME"] = (dir_ / "xdg").string();
    if (c.pictures_env != nullptr) env_["XDG_PICTURES_DIR"] = c.pictures_env;
    if (c.home_file != nullptr) {
      test_support::write_file(dir_ / "home" / ".config" / "user-dirs.dirs", c.home_file);
    }
    if (c.xdg_file != nullptr)
      test_support::write_file(dir_ / "xdg" / "user-dirs.dirs", c.xdg_file);
    const fs::path expected = c.expected.empty()     ? fs::path()
                              : c.expected[0] == '/' ? fs::path(c.expected)
                                                     : dir_ / c.expected;
    EXPECT_EQ(front::default_output_folder(getenv()), expected);
    std::string error;
    const std::optional<front::OutputFolder> folder = front::read_output_folder(getenv(), &error);
    ASSERT_TRUE(folder) << error;
    EXPECT_EQ(folder->path(), expected);
    if (expected.empty()) {
      EXPECT_FALSE(folder->make(&error));
      EXPECT_EQ(error, "there is no output folder: HOME is not set; name one with KEL_EM_OUTPUT");
    }
  }
}

// Nothing is made before a file goes in; then the folder and its parents
// are, and its files are numbered, each taken once.
TEST_F(OutputFolderTest, TheFolderIsMadeWhenTheFirstFileGoesIn) {
  env_["HOME"] = (dir_ / "home").string();
  env_["KEL_EM_DRIVE"] = dir_.string();
  std::string error;
  const std::optional<front::RunnerSettings> s = front::read_runner_settings(getenv(), &error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->output.path(), dir_ / "home" / "kel_em");
  EXPECT_TRUE(s->lpt1_numbered) << "LPT1 prints into the output folder, not the drive";
  EXPECT_FALSE(fs::exists(dir_ / "home")) << "made before it was needed";
  const front::NumberedName name{"kel_em-", 4, ".png"};
  const auto first = s->output.claim(name, 1, 9999, &error);
  ASSERT_TRUE(first) << error;
  EXPECT_EQ(first->path, dir_ / "home" / "kel_em" / "kel_em-0001.png");
  EXPECT_TRUE(fs::is_regular_file(first->path));
  const auto second = s->output.claim(name, 1, 9999, &error);
  ASSERT_TRUE(second) << error;
  EXPECT_EQ(second->path, dir_ / "home" / "kel_em" / "kel_em-0002.png");
}

// A folder that cannot be made, or one that takes no file, is said with
// its full path and the reason.
TEST_F(OutputFolderTest, AFolderThatCannotBeHadIsSaidWithItsPathAndWhy) {
  test_support::write_file(dir_ / "blocker", "a file");
  env_["KEL_EM_OUTPUT"] = (dir_ / "blocker" / "out").string();
  std::string error;
  std::optional<front::OutputFolder> folder = front::read_output_folder(getenv(), &error);
  ASSERT_TRUE(folder) << error;
  EXPECT_FALSE(folder->claim({"kel_em-", 4, ".png"}, 1, 9999, &error));
  EXPECT_EQ(error, "the output folder " + (dir_ / "blocker" / "out").string() +
                       " cannot be made: Not a directory; name another with KEL_EM_OUTPUT");

  if (geteuid() != 0) {  // root writes into any folder
    fs::create_directories(dir_ / "locked");
    chmod((dir_ / "locked").c_str(), 0555);
    env_["KEL_EM_OUTPUT"] = (dir_ / "locked").string();
    folder = front::read_output_folder(getenv(), &error);
    ASSERT_TRUE(folder) << error;
    EXPECT_FALSE(folder->claim({"kel_em-", 4, ".png"}, 1, 9999, &error));
    EXPECT_EQ(error, "nothing can be written into the output folder: " +
                         (dir_ / "locked" / "kel_em-0001.png").string() + ": Permission denied");
    chmod((dir_ / "locked").c_str(), 0755);
  }

  // A name of something that is not a folder is a bad setting.
  env_["KEL_EM_OUTPUT"] = (dir_ / "blocker").string();
  EXPECT_FALSE(front::read_output_folder(getenv(), &error));
  EXPECT_EQ(error, "KEL_EM_OUTPUT=" + (dir_ / "blocker").string() + ": not a directory");
}

// KEL_EM_OUTPUT is made absolute, so that every message names the whole
// path; the configuration file's `output` takes ~ for the home directory.
TEST_F(OutputFolderTest, TheSettingIsAbsoluteAndTheFileTakesTheHomeDirectory) {
  env_["KEL_EM_OUTPUT"] = "shots";
  std::string error;
  const std::optional<front::OutputFolder> folder = front::read_output_folder(getenv(), &error);
  ASSERT_TRUE(folder) << error;
  EXPECT_EQ(folder->path(), fs::current_path() / "shots");

  env_.clear();
  env_["HOME"] = "/home/someone";
  const std::optional<front::ConfigFile> file =
      front::parse_config("[machine]\noutput = ~/Bilder/kel\n", "kel_em.conf", getenv(), &error);
  ASSERT_TRUE(file) << error;
  const auto settings = front::settings_getenv(getenv(), *file);
  const std::optional<front::OutputFolder> from_file = front::read_output_folder(settings, &error);
  ASSERT_TRUE(from_file) << error;
  EXPECT_EQ(from_file->path(), fs::path("/home/someone/Bilder/kel"));
}

}  // namespace
