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
#include "tests/support/dosbox_machine.h"

namespace dos_test {
namespace {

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

class DosBuild : public ::testing::TestWithParam<test_support::DosBoxMachine> {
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

  test_support::TempDir dir_{"dos_test"};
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
  EXPECT_EQ(as_mirrored(usage), test_support::read_file(native_out));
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
    EXPECT_TRUE(box_.file(name) == test_support::read_file(dir_.path() / "native" / name))
        << name << ": the display differs from the native build's";
  }
  EXPECT_EQ(dumps, 6) << "a dump before each of the six key reads";
  const std::string before = box_.file("BEFORE.IVT");
  ASSERT_EQ(before.size(), 1024u);
  EXPECT_TRUE(before == box_.file("AFTER.IVT")) << "KEL_EM left a vector changed";
}

// The graphics services and the screen blocks, through kelcall on both
// builds: the display after each step equal byte for byte.
const char* const kGraphicsLines =
    "put 14\n"             // no text cursor
    "call 22 SI=2 CX=1\n"  // colour 2
    "call 5 SI=10 CL=10\n"
    "call 5 SI=319 CL=199\n"
    "call 12 SI=300 CL=20\n"  // a line from the last point
    "call 12 SI=0 CL=20\n"    // a horizontal one
    "key\n"
    "call 34 SI=160 CX=100 BX=90\n"
    "call 34 SI=310 CX=10 BX=40\n"  // partly off the screen
    "call 34 SI=50 CX=50 BX=0\n"
    "call 14 DI=4000\n"
    "call 33 BH=3 BL=3 CH=10 CL=4\n"
    "key\n"
    "call 22 SI=2 CX=-1\n"  // the exclusive-or pen
    "call 5 SI=160 CL=10\n"
    "call 12 SI=200 CL=150\n"
    "put 1F 50 45 1B 4A 4B 45 4C\n"  // text in colour 10
    "call 6 SI=@0 DI=@20000 BH=1 BL=1 CH=20 CL=12\n"
    "call 13 SI=@0 BH=15 BL=10 CH=40 CL=25\n"  // drawn again lower right
    "call 13 SI=@0 BH=35 BL=20 CH=3 CL=2\n"    // clipped by the window and the screen
    "key\n";

TEST_P(DosBuild, TheGraphicsServicesThroughKelcallShowTheNativeScreens) {
  box_.install(KELCALL_DOS_PATH);
  fs::rename(box_.drive() / "KELCALL.EXE", box_.drive() / "kel.BAB");
  std::ofstream(box_.drive() / "KELCALL.TXT") << kGraphicsLines;
  ASSERT_TRUE(box_.run({"VDUMP", "STUFFKEY 1C0D 1C0D 1C0D", "KEL_EM > OUT.TXT"}));
  EXPECT_EQ(box_.file("KELCALL.OUT").find("error"), std::string::npos) << box_.file("KELCALL.OUT");

  const fs::path drive = dir_.path() / "native";
  fs::create_directories(drive);
  fs::copy_file(KELCALL_NATIVE_PATH, drive / "kel.BAB");
  std::ofstream(drive / "KELCALL.TXT") << kGraphicsLines;
  std::ofstream(dir_.path() / "script.txt") << "key Enter\nkey Enter\nkey Enter\n";
  ASSERT_EQ(run_program({KEL_EM_PATH},
                        {std::string("KEL_EM_ADAPTER=") + GetParam().native,
                         "KEL_EM_DRIVE=" + drive.string(), "KEL_EM_DISPLAY=headless",
                         "KEL_EM_SCRIPT=" + (dir_.path() / "script.txt").string(),
                         "KEL_EM_VIDEO_DUMP=" + drive.string()},
                        dir_.path(), std::chrono::seconds(60)),
            0);
  for (const char* name : {"VM000.BIN", "VM001.BIN", "VM002.BIN"}) {
    ASSERT_TRUE(fs::exists(box_.drive() / name)) << name;
    EXPECT_TRUE(box_.file(name) == test_support::read_file(drive / name))
        << name << ": the display differs from the native build's";
  }
  EXPECT_FALSE(fs::exists(box_.drive() / "VM003.BIN"));
}

INSTANTIATE_TEST_SUITE_P(Machines, DosBuild, ::testing::ValuesIn(test_support::kDosBoxMachines),
                         test_support::dosbox_machine_name);

}  // namespace
}  // namespace dos_test
