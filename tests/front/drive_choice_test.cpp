// Which directory is drive C: when the user names none.
#include "front/runner/drive_choice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/case_name.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The two catalogue fields are file names to create. Null in `installed` still passes the disk's
// path to the choice, though nothing is made there; "" passes an empty path instead.
struct DriveCase {
  const char* name;
  bool setting;            // KEL_EM_DRIVE names a third directory
  const char* in_current;  // the catalogue's name in the current directory, or null
  const char* installed;   // in the installed disk, or null; "" for no installed disk
  const char* chosen;      // "setting", "current" or "installed"
};

using test_support::PrintTo;

class DriveChoice : public ::testing::TestWithParam<DriveCase> {};

// The order checked: the setting, the current directory if it holds the catalogue, the installed
// disk if it does, and otherwise the current directory again.
TEST_P(DriveChoice, FollowsTheSettingThenTheCatalogue) {
  const DriveCase& c = GetParam();
  const test_support::TempDir dir("drive_choice");
  const fs::path current = dir.path() / "current";
  const fs::path named = dir.path() / "named";
  const fs::path prefix = dir.path() / "prefix";
  fs::create_directories(current);
  fs::create_directories(named);
  fs::create_directories(prefix / "bin");
  // The disk is found from the program's own path: prefix/bin/kel_em gives
  // prefix/share/kel_em/disk. No program file is needed there.
  const fs::path installed = front::installed_disk_of(prefix / "bin" / "kel_em");
  // The disk does not exist yet, and weakly_canonical accepts that; it also evens out different
  // spellings of the same path.
  EXPECT_EQ(fs::weakly_canonical(installed), fs::weakly_canonical(prefix / "share/kel_em/disk"));
  if (c.in_current != nullptr) std::ofstream(current / c.in_current) << "catalogue";
  // The null test must come first, as the second one reads the string.
  if (c.installed != nullptr && *c.installed != '\0') {
    fs::create_directories(installed);
    std::ofstream(installed / c.installed) << "catalogue";
  }
  const bool no_install = c.installed != nullptr && *c.installed == '\0';
  // An empty first argument stands for no setting.
  const fs::path chosen = front::choose_drive(c.setting ? named.string() : "", current,
                                              no_install ? fs::path() : installed);
  const std::string want = c.chosen;
  EXPECT_EQ(chosen, want == "setting" ? named : want == "current" ? current : installed);
}

// The name counts in any case but only as a whole: KEL.bab keeps the current directory, while
// kel.BAB.txt there is passed over and the installed disk wins.
INSTANTIATE_TEST_SUITE_P(
    Cases, DriveChoice,
    ::testing::Values(DriveCase{"the_setting_wins", true, "kel.BAB", "kel.BAB", "setting"},
                      DriveCase{"the_current_directory_with_the_catalogue", false, "kel.BAB",
                                "kel.BAB", "current"},
                      DriveCase{"its_name_in_any_case", false, "KEL.bab", "kel.BAB", "current"},
                      DriveCase{"else_the_installed_disk", false, nullptr, "kel.BAB", "installed"},
                      DriveCase{"an_installed_disk_without_it", false, nullptr, nullptr, "current"},
                      DriveCase{"no_installed_disk", false, nullptr, "", "current"},
                      DriveCase{"a_lookalike_name", false, "kel.BAB.txt", "kel.BAB", "installed"}),
    test_support::CaseName());

// The current directory holds the right name, but as a directory, so the choice must go on to the
// disk, where it is a file.
TEST(DriveChoiceNames, ADirectoryNamedAsTheCatalogueIsNotIt) {
  const test_support::TempDir dir("drive_choice");
  fs::create_directories(dir.path() / "current" / "kel.BAB");
  fs::create_directories(dir.path() / "disk");
  std::ofstream(dir.path() / "disk" / "kel.BAB") << "catalogue";
  EXPECT_EQ(front::choose_drive("", dir.path() / "current", dir.path() / "disk"),
            dir.path() / "disk");
}

}  // namespace
