// The DOS build on a PC that DOSBox emulates, beside the native build on the
// simulated one: the same usage text and status, the same screens after the
// same keys (display memory and palette, byte for byte), and the interrupt
// table as it was once KEL_EM has ended.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dosbox_rig.h"
#include "front/runner/screen_text.h"

namespace dos_test {
namespace {

struct Machine {
  const char* dosbox;  // DOSBox's machine
  const char* native;  // KEL_EM_ADAPTER
};

std::string machine_name(const ::testing::TestParamInfo<Machine>& info) {
  return info.param.native;
}

void PrintTo(const Machine& m, std::ostream* os) {
  *os << m.dosbox;
}

// What the native console mirror makes of DOS console bytes: code page 437
// as UTF-8, the CR of DOS line ends dropped.
std::string as_mirrored(const std::string& dos_text) {
  std::string out;
  for (const char c : dos_text) {
    if (c == '\r') continue;
    const auto b = uint8_t(c);
    out += b < 0x80 ? std::string(1, c) : front::cp437_to_utf8(b);
  }
  return out;
}

// The keys of a run through the catalogue: Space, the four arrows, Escape,
// as the BIOS buffer holds them (scan code high, character low) and as a
// script types them.
const char* const kBiosKeys = "3920 4D00 5000 4B00 4800 011B";
const char* const kScriptKeys = "key Space\nkey Right\nkey Down\nkey Left\nkey Up\nkey Esc\n";

class DosBuild : public ::testing::TestWithParam<Machine> {
 protected:
  void SetUp() override {
    box_.install(KEL_EM_DOS_PATH);
    box_.install(KEL_CATALOGUE_DOS_PATH);
    box_.install(fs::path(DOS_TOOLS_DIR) / "VDUMP.EXE");
    box_.install(fs::path(DOS_TOOLS_DIR) / "STUFFKEY.EXE");
    box_.install(fs::path(DOS_TOOLS_DIR) / "IVTDUMP.EXE");
    box_.install(fs::path(DOS_TOOLS_DIR) / "SYSTEST.EXE");
  }

  // The native kel_em on the same machine, with the same arguments and
  // keys, its display dumped at each key read into `native`/.
  int run_native(const std::vector<std::string>& arguments, const std::string& script,
                 const fs::path& output = {}) {
    const fs::path drive = dir_.path() / "native";
    fs::create_directories(drive);
    fs::copy_file(KEL_CATALOGUE_NATIVE_PATH, drive / "kel.BAB",
                  fs::copy_options::overwrite_existing);
    std::ofstream(dir_.path() / "script.txt") << script;
    std::vector<std::string> argv{KEL_EM_PATH};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return run_program(
        argv,
        {std::string("KEL_EM_ADAPTER=") + GetParam().native, "KEL_EM_DRIVE=" + drive.string(),
         "KEL_EM_DISPLAY=headless", "KEL_EM_SCRIPT=" + (dir_.path() / "script.txt").string(),
         "KEL_EM_VIDEO_DUMP=" + drive.string()},
        dir_.path(), std::chrono::seconds(60), output);
  }

  TempDir dir_;
  DosBox box_{dir_.path(), GetParam().dosbox};
};

// The sys layer's own checks (tests/dos/programs/systest.cpp), on each PC.
TEST_P(DosBuild, TheSysLayerWorksOnTheRealMachine) {
  ASSERT_TRUE(box_.run({"SYSTEST > RESULT.TXT", "if errorlevel 1 echo failed>> RESULT.TXT"}));
  ASSERT_TRUE(fs::exists(box_.drive() / "RESULT.TXT"));
  EXPECT_EQ(box_.file("RESULT.TXT"), "");
}

TEST_P(DosBuild, ABadOptionGivesTheNativeUsageTextAndStatus1) {
  ASSERT_TRUE(box_.run({"KEL_EM /X > USAGE.TXT", "if errorlevel 2 goto end",
                        "if errorlevel 1 echo 1> LEVEL.TXT", ":end"}));
  const fs::path native_out = dir_.path() / "native.txt";
  EXPECT_EQ(run_native({"/X"}, "", native_out), 1);
  const std::string usage = box_.file("USAGE.TXT");
  ASSERT_FALSE(usage.empty());
  EXPECT_EQ(as_mirrored(usage), read_file(native_out));
  EXPECT_EQ(box_.file("LEVEL.TXT"), "1\r\n");
}

TEST_P(DosBuild, TheCatalogueShowsTheNativeScreensAndLeavesTheVectorsAsTheyWere) {
  ASSERT_TRUE(box_.run({"VDUMP", "IVTDUMP BEFORE.IVT", std::string("STUFFKEY ") + kBiosKeys,
                        "KEL_EM > OUT.TXT", "IVTDUMP AFTER.IVT"}));
  ASSERT_EQ(run_native({}, kScriptKeys), 0);
  int dumps = 0;
  for (;; ++dumps) {
    char name[24];
    std::snprintf(name, sizeof name, "VM%03d.BIN", dumps);
    const bool in_dosbox = fs::exists(box_.drive() / name);
    const bool in_native = fs::exists(dir_.path() / "native" / name);
    EXPECT_EQ(in_dosbox, in_native) << name;
    if (!in_dosbox || !in_native) break;
    EXPECT_TRUE(box_.file(name) == read_file(dir_.path() / "native" / name))
        << name << ": the display differs from the native build's";
  }
  EXPECT_EQ(dumps, 6) << "a dump before each of the six key reads";
  const std::string before = box_.file("BEFORE.IVT");
  ASSERT_EQ(before.size(), 1024u);
  EXPECT_TRUE(before == box_.file("AFTER.IVT")) << "KEL_EM left a vector changed";
}

INSTANTIATE_TEST_SUITE_P(Machines, DosBuild,
                         ::testing::Values(Machine{"vgaonly", "vga"}, Machine{"ega", "ega"},
                                           Machine{"cga", "cga"}, Machine{"hercules", "hercules"}),
                         machine_name);

}  // namespace
}  // namespace dos_test
