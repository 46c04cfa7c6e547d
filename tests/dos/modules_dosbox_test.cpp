// The activity modules of the DOS build in DOSBox beside the native build:
// the catalogue hands over to each, and the display memory and palette
// before every key read, the module's first picture among them, equal byte
// for byte what the native build shows after the same keys.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "dosbox_rig.h"

namespace dos_test {
namespace {

struct ModuleRun {
  const char* name;
  const char* file;         // the module's file, in both builds
  const char* native_path;  // the native build's
  const char* bios_keys;    // as STUFFKEY puts them into the BIOS buffer
  const char* script_keys;  // the same keys as a script types them
};

// To each module's entry of the catalogue, Enter, then Escape in the module.
const ModuleRun kModules[] = {
    {"drawing_board", "OPRESTE.ZUK", DRAWING_BOARD_NATIVE_PATH, "5000 3920 1C0D 011B",
     "key Down\nkey Space\nkey Enter\nkey Esc\n"},
    {"music_keyboard", "VELUCRAV.ZUK", MUSIC_KEYBOARD_NATIVE_PATH, "4800 1C0D 011B",
     "key Up\nkey Enter\nkey Esc\n"},
    {"memory_game", "TORV1-3.ZUK", MEMORY_GAME_NATIVE_PATH, "1C0D 011B", "key Enter\nkey Esc\n"},
};

struct Case {
  ModuleRun module;
  const char* dosbox;  // DOSBox's machine
  const char* native;  // KEL_EM_ADAPTER
};

std::string case_name(const ::testing::TestParamInfo<Case>& info) {
  return std::string(info.param.module.name) + "_" + info.param.native;
}

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.module.name << " on " << c.dosbox;
}

std::vector<Case> cases() {
  std::vector<Case> all;
  for (const ModuleRun& m : kModules) {
    for (const auto& [dosbox, native] : {std::pair{"vgaonly", "vga"}, std::pair{"cga", "cga"},
                                         std::pair{"hercules", "hercules"}}) {
      all.push_back({m, dosbox, native});
    }
  }
  return all;
}

class DosModules : public ::testing::TestWithParam<Case> {
 protected:
  TempDir dir_;
  DosBox box_{dir_.path(), GetParam().dosbox};
};

TEST_P(DosModules, TheFirstPictureIsTheNativeBuilds) {
  const Case& c = GetParam();
  box_.install(KEL_EM_DOS_PATH);
  box_.install(KEL_CATALOGUE_DOS_PATH);
  box_.install(fs::path(MODULES_DOS_DIR) / c.module.file);
  box_.install(fs::path(DOS_TOOLS_DIR) / "VDUMP.EXE");
  box_.install(fs::path(DOS_TOOLS_DIR) / "STUFFKEY.EXE");
  ASSERT_TRUE(
      box_.run({"VDUMP", std::string("STUFFKEY ") + c.module.bios_keys, "KEL_EM > OUT.TXT"}));

  const fs::path drive = dir_.path() / "native";
  fs::create_directories(drive);
  fs::copy_file(KEL_CATALOGUE_NATIVE_PATH, drive / "kel.BAB");
  fs::copy_file(c.module.native_path, drive / c.module.file);
  std::ofstream(dir_.path() / "script.txt") << c.module.script_keys;
  ASSERT_EQ(run_program({KEL_EM_PATH},
                        {std::string("KEL_EM_ADAPTER=") + c.native,
                         "KEL_EM_DRIVE=" + drive.string(), "KEL_EM_DISPLAY=headless",
                         "KEL_EM_SCRIPT=" + (dir_.path() / "script.txt").string(),
                         "KEL_EM_VIDEO_DUMP=" + drive.string()},
                        dir_.path(), std::chrono::seconds(60)),
            0);
  // One dump before each key read: the catalogue's, then the module's
  // first, with its picture drawn.
  int dumps = 0;
  for (;; ++dumps) {
    char name[24];
    std::snprintf(name, sizeof name, "VM%03d.BIN", dumps);
    const bool in_dosbox = fs::exists(box_.drive() / name);
    const bool in_native = fs::exists(drive / name);
    EXPECT_EQ(in_dosbox, in_native) << name;
    if (!in_dosbox || !in_native) break;
    EXPECT_TRUE(box_.file(name) == read_file(drive / name))
        << name << ": the display differs from the native build's";
  }
  const int keys = int(std::string(c.module.bios_keys).size() + 1) / 5;
  ASSERT_EQ(dumps, keys);
  char last[24], before[24];
  std::snprintf(last, sizeof last, "VM%03d.BIN", keys - 1);
  std::snprintf(before, sizeof before, "VM%03d.BIN", keys - 2);
  EXPECT_FALSE(box_.file(last) == box_.file(before)) << "the module drew its own picture";
}

INSTANTIATE_TEST_SUITE_P(Modules, DosModules, ::testing::ValuesIn(cases()), case_name);

}  // namespace
}  // namespace dos_test
