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
#include "tests/support/catalogue_keys.h"
#include "tests/support/dosbox_machine.h"
#include "tests/support/modules.h"

namespace dos_test {
namespace {

// The keys to a module's first entry of the catalogue, Enter, then Escape in
// the module.
struct EntryKeys {
  std::string bios_keys;    // as STUFFKEY puts them into the BIOS buffer
  std::string script_keys;  // the same keys as a script types them
  int count = 0;
};

EntryKeys entry_keys(int16_t index) {
  std::vector<test_support::CatalogueKey> keys = test_support::keys_to_entry(index);
  keys.push_back({"Enter", 0x1C0D});
  keys.push_back({"Esc", 0x011B});
  EntryKeys e;
  for (const test_support::CatalogueKey& k : keys) {
    char code[8];
    std::snprintf(code, sizeof code, "%s%04X", e.count == 0 ? "" : " ", k.bios_key);
    e.bios_keys += code;
    e.script_keys += std::string("key ") + k.script_name + "\n";
    ++e.count;
  }
  return e;
}

struct Case {
  test_support::Module module;
  test_support::DosBoxMachine machine;
};

std::string case_name(const ::testing::TestParamInfo<Case>& info) {
  return std::string(info.param.module.name) + "_" + info.param.machine.native;
}

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.module.name << " on " << c.machine.dosbox;
}

// Every module of the build, on VGA, CGA and Hercules.
std::vector<Case> cases() {
  std::vector<Case> all;
  for (const test_support::Module& m : test_support::kModules) {
    for (const char* native : {"vga", "cga", "hercules"}) {
      all.push_back({m, test_support::dosbox_machine(native)});
    }
  }
  return all;
}

class DosModules : public ::testing::TestWithParam<Case> {
 protected:
  test_support::TempDir dir_{"dos_test"};
  DosBox box_{dir_.path(), GetParam().machine.dosbox};
};

TEST_P(DosModules, TheFirstPictureIsTheNativeBuilds) {
  const Case& c = GetParam();
  const int16_t index = test_support::first_entry_of(c.module.file);
  ASSERT_GE(index, 0) << "no entry of the catalogue starts " << c.module.file;
  const EntryKeys entry = entry_keys(index);
  box_.install(KEL_EM_DOS_PATH);
  box_.install(KEL_CATALOGUE_DOS_PATH);
  box_.install(fs::path(MODULES_DOS_DIR) / c.module.file);
  box_.install(fs::path(DOS_TOOLS_DIR) / "VDUMP.EXE");
  box_.install(fs::path(DOS_TOOLS_DIR) / "STUFFKEY.EXE");
  ASSERT_TRUE(box_.run({"VDUMP", "STUFFKEY " + entry.bios_keys, "KEL_EM > OUT.TXT"}));

  const fs::path drive = dir_.path() / "native";
  fs::create_directories(drive);
  fs::copy_file(KEL_CATALOGUE_NATIVE_PATH, drive / "kel.BAB");
  fs::copy_file(c.module.native_path, drive / c.module.file);
  std::ofstream(dir_.path() / "script.txt") << entry.script_keys;
  ASSERT_EQ(run_program({KEL_EM_PATH},
                        {std::string("KEL_EM_ADAPTER=") + c.machine.native,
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
    EXPECT_TRUE(box_.file(name) == test_support::read_file(drive / name))
        << name << ": the display differs from the native build's";
  }
  const int keys = entry.count;
  ASSERT_EQ(dumps, keys);
  char last[24], before[24];
  std::snprintf(last, sizeof last, "VM%03d.BIN", keys - 1);
  std::snprintf(before, sizeof before, "VM%03d.BIN", keys - 2);
  EXPECT_FALSE(box_.file(last) == box_.file(before)) << "the module drew its own picture";
}

INSTANTIATE_TEST_SUITE_P(Modules, DosModules, ::testing::ValuesIn(cases()), case_name);

}  // namespace
}  // namespace dos_test
