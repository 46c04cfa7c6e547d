// The light pen of the DOS build on a PC that DOSBox emulates, with DOSBox's
// own mouse driver: the first service 10 finds the driver and takes INT 33h,
// services 19 and 31 answer as the native build's do, the button call keeps
// its pace in real time, and every vector comes back. DOSBox run headless
// cannot move its mouse, so the pen is never on the screen here; what the
// mouse does is tested on the native build.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dosbox_rig.h"
#include "tests/support/dosbox_machine.h"
#include "tests/support/kelcall_output.h"

namespace dos_test {
namespace {

const char kLines[] =
    "peek 0 0xCC 4      # INT 33h in graphics mode\n"
    "call 19\n"
    "peek 0x40 0x6C 4   # the tick count before three button calls\n"
    "call 31\n"
    "call 31\n"
    "call 31\n"
    "peek 0x40 0x6C 4\n"
    "call 19\n";

// kelcall's lines, without the CR LF, with the DS it reports blanked (the
// data segment differs from one machine to the other).
std::vector<std::string> lines_of(const std::string& out) {
  std::vector<std::string> lines = test_support::kelcall_lines(out);
  for (std::string& line : lines) {
    const size_t ds = line.find(" DS=");
    if (ds != std::string::npos) line.replace(ds + 4, 4, "....");
  }
  return lines;
}

uint32_t int33_of(const std::string& table) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(table[size_t(0xCC + i)])) << (8 * i);
  return v;
}

const std::string kNoPen = "19 AX=1300 BX=0000 CX=FFFF DX=0000 SI=FFFF DI=0000 BP=0000 DS=....";
const std::string kNoButton = "31 AX=1F00 BX=0000 CX=0000 DX=0000 SI=0000 DI=0000 BP=0000 DS=....";

class DosLightPen : public ::testing::TestWithParam<test_support::DosBoxMachine> {
 protected:
  test_support::TempDir dir_{"dos_test"};
  DosBox box_{dir_.path(), GetParam().dosbox};
};

TEST_P(DosLightPen, DetectionAndTheServicesWithDosBoxsMouseDriver) {
  box_.install(KEL_EM_DOS_PATH);
  fs::copy_file(KELCALL_DOS_PATH, box_.drive() / "kel.BAB");
  box_.install(fs::path(DOS_TOOLS_DIR) / "IVTDUMP.EXE");
  std::ofstream(box_.drive() / "KELCALL.TXT") << kLines;
  ASSERT_TRUE(
      box_.run({"IVTDUMP BEFORE.IVT", "KEL_EM > OUT.TXT", "IVTDUMP AFTER.IVT",
                "set KELCALL_OUT=NM.OUT", "KEL_EM /NM > NMOUT.TXT", "IVTDUMP AFTERNM.IVT"}));
  const std::string before = box_.file("BEFORE.IVT");
  ASSERT_EQ(before.size(), 1024u);
  ASSERT_NE(int33_of(before), 0u) << "DOSBox has a mouse driver";
  EXPECT_TRUE(box_.file("AFTER.IVT") == before);
  EXPECT_TRUE(box_.file("AFTERNM.IVT") == before);

  struct Run {
    const char* output;
    bool hooked;  // INT 33h is the host's in graphics mode
  };
  for (const Run run : {Run{"KELCALL.OUT", true}, Run{"NM.OUT", false}}) {
    SCOPED_TRACE(run.output);
    const std::vector<std::string> lines = lines_of(box_.file(run.output));
    ASSERT_EQ(lines.size(), 8u) << box_.file(run.output);
    EXPECT_EQ(test_support::peeked_dword(lines[0]) != int33_of(before), run.hooked) << lines[0];
    for (const size_t n : {1u, 7u}) {
      EXPECT_EQ(lines[n].substr(0, kNoPen.size()), kNoPen);
      EXPECT_NE(lines[n].find(" CF=0 "), std::string::npos) << lines[n];
    }
    for (const size_t n : {3u, 4u, 5u}) {
      EXPECT_EQ(lines[n].substr(0, kNoButton.size()), kNoButton);
      EXPECT_NE(lines[n].find(" CF=0 "), std::string::npos) << lines[n];
    }
    // Each button call after the first returned two ticks or more after the
    // one before it, and not much later.
    const uint32_t paced =
        test_support::peeked_dword(lines[6]) - test_support::peeked_dword(lines[2]);
    EXPECT_GE(paced, 4u);
    EXPECT_LE(paced, 8u);
  }

  // The native build with the same lines: the same answers.
  const fs::path drive = dir_.path() / "native";
  fs::create_directories(drive);
  fs::copy_file(KELCALL_NATIVE_PATH, drive / "kel.BAB");
  std::ofstream(drive / "KELCALL.TXT") << kLines;
  ASSERT_EQ(run_program({KEL_EM_PATH},
                        {std::string("KEL_EM_ADAPTER=") + GetParam().native,
                         "KEL_EM_DRIVE=" + drive.string(), "KEL_EM_DISPLAY=headless"},
                        dir_.path(), std::chrono::seconds(60)),
            0);
  const std::vector<std::string> native = lines_of(test_support::read_file(drive / "KELCALL.OUT"));
  const std::vector<std::string> in_dosbox = lines_of(box_.file("KELCALL.OUT"));
  ASSERT_EQ(native.size(), in_dosbox.size());
  for (const size_t n : {1u, 3u, 4u, 5u, 7u}) EXPECT_EQ(in_dosbox[n], native[n]);
}

INSTANTIATE_TEST_SUITE_P(Machines, DosLightPen, ::testing::ValuesIn(test_support::kDosBoxMachines),
                         test_support::dosbox_machine_name);

}  // namespace
}  // namespace dos_test
