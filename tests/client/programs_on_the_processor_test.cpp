// The disk's DOS programs on the machine's processor against their native
// builds: the same session of the catalogue and the drawing board gives the
// same display memory at every key read and the same pictures, with the
// native host, and with the DOS build of the host (KEL_EM.EXE) on the
// processor too; the same lines give kelcall's DOS build the same output
// file; and runs of the DOS disk are the same every time.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "kel_em_run.h"
#include "tests/support/case_name.h"
#include "tests/support/modules.h"
#include "tests/support/program_build.h"
#include "tests/support/screen_rig.h"

namespace client_test {
namespace {

using host_test::AdapterSetup;

// The files of a directory, by name.
std::map<std::string, std::string> files_in(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    files[entry.path().filename().string()] = test_support::read_file(entry.path());
  }
  return files;
}

// The catalogue's session of the main job: two moves, the drawing board, a
// line drawn with the pen, Escape; a picture of each screen.
const char* const kSession =
    "sync\nshot catalogue.png\nkey Down\nsync\nkey Space\nsync\nshot moved.png\nkey Enter\nsync\n"
    "mouse 40 150\npress left\nwait 0.5\nmouse 280 40\nwait 0.5\nrelease left\nwait 3\nsync\n"
    "shot board.png\nkey Esc\n";

// One build of the disk in a drive of its own: the catalogue and the
// drawing board, native or DOS, and what a run of it leaves.
class DiskRun : public KelEmDrive {
 public:
  DiskRun(const char* which, bool dos) : KelEmDrive(which, KEL_CATALOGUE_PATH), dos_(dos) {
    const auto build = [dos](const char* native) {
      return dos ? test_programs::dos_build_of(native) : fs::path(native);
    };
    fs::copy_file(build(KEL_CATALOGUE_PATH), dir() / "kel.BAB",
                  fs::copy_options::overwrite_existing);
    const test_support::Module& board = test_support::module_named("drawing_board");
    fs::copy_file(build(board.native_path), dir() / board.file);
    fs::create_directories(dir() / "dump");
  }

  int run(const AdapterSetup& setup, std::vector<std::string> environment = {}) const {
    environment.push_back("KEL_EM_VIDEO_DUMP=" + (dir() / "dump").string());
    if (!dos_) environment.push_back(test_programs::native_programs_setting());
    return KelEmDrive::run(setup, kSession, environment);
  }
  std::map<std::string, std::string> dumps() const { return files_in(dir() / "dump"); }
  std::string shot(const char* name) const { return read(name); }

 private:
  bool dos_;
};

class ProgramsOnTheProcessor : public ::testing::TestWithParam<AdapterSetup> {};

TEST_P(ProgramsOnTheProcessor, ShowWhatTheirNativeBuildsShowWithEitherHost) {
  DiskRun native("native_disk", false);
  DiskRun dos("dos_disk", true);
  DiskRun dos_host("dos_host", true);
  ASSERT_EQ(native.run(GetParam()), 0) << native.read("stderr");
  ASSERT_EQ(dos.run(GetParam()), 0) << dos.read("stderr");
  const fs::path kel_em_exe = fs::path(DOS_PROGRAM_DIR) / "KEL_EM.EXE";
  ASSERT_EQ(dos_host.run(GetParam(), {"KEL_EM_HOST=" + kel_em_exe.string()}), 0)
      << dos_host.read("stderr");

  const auto dumps = native.dumps();
  // A dump at each key read: the catalogue's three, the drawing board's one.
  EXPECT_EQ(dumps.size(), 4u);
  EXPECT_TRUE(dos.dumps() == dumps) << "the DOS disk under the native host";
  EXPECT_TRUE(dos_host.dumps() == dumps) << "the DOS disk under KEL_EM.EXE";
  for (const char* shot : {"catalogue.png", "moved.png", "board.png"}) {
    SCOPED_TRACE(shot);
    EXPECT_FALSE(native.shot(shot).empty());
    EXPECT_TRUE(dos.shot(shot) == native.shot(shot));
    EXPECT_TRUE(dos_host.shot(shot) == native.shot(shot));
  }
  // Both hosts greet the user alike on the console.
  EXPECT_EQ(dos_host.read("stdout"), native.read("stdout"));
}

INSTANTIATE_TEST_SUITE_P(Adapters, ProgramsOnTheProcessor,
                         ::testing::Values(host_test::kVga, host_test::kEga, host_test::kCga,
                                           host_test::kHercules),
                         test_support::CaseName());

// Lines of every kind kelcall takes: text put, services called with
// numbers and with addresses in kelcall's buffer, keys awaited, memory
// peeked (the tick count: virtual time runs alike in both runs).
const char* const kKelcallLines =
    "put 14\n"
    "call 22 SI=2 CX=1\n"
    "call 5 SI=10 CL=10\n"
    "call 12 SI=300 CL=20\n"
    "key\n"
    "call 34 SI=160 CX=100 BX=90\n"
    "call 6 SI=@0 DI=@20000 BH=1 BL=1 CH=20 CL=12\n"
    "call 13 SI=@0 BH=15 BL=10 CH=40 CL=25\n"
    "put 1F 50 45 1B 4A 4B 45 4C\n"
    "call 23 SI=1 CL=0\n"
    "peek 0x40 0x6C 4\n"
    "call 19\n"
    "call 31\n"
    "key\n";

// kelcall's output with the DS it reports blanked: its data segment is
// where each build's loader put it.
std::string without_data_segment(std::string out) {
  for (size_t at = out.find(" DS="); at != std::string::npos; at = out.find(" DS=", at + 4)) {
    out.replace(at + 4, 4, "....");
  }
  return out;
}

TEST(KelcallOnTheProcessor, WritesTheOutputFileOfItsNativeBuildButForItsDataSegment) {
  std::map<bool, std::string> out;
  for (const bool dos : {false, true}) {
    KelEmDrive drive(dos ? "kelcall_dos" : "kelcall_native", KELCALL_PATH);
    fs::copy_file(dos ? test_programs::dos_build_of(KELCALL_PATH) : fs::path(KELCALL_PATH),
                  drive.dir() / "kel.BAB", fs::copy_options::overwrite_existing);
    drive.write("KELCALL.TXT", kKelcallLines);
    std::vector<std::string> environment;
    if (!dos) environment.push_back(test_programs::native_programs_setting());
    ASSERT_EQ(drive.run(host_test::kEga, "key Enter\nkey Enter\nkey Enter\n", environment), 0)
        << drive.read("stderr");
    out[dos] = without_data_segment(drive.read("KELCALL.OUT"));
  }
  EXPECT_NE(out[false].find("19 AX="), std::string::npos) << out[false];
  EXPECT_EQ(out[true], out[false]);
}

TEST(DosDiskRuns, AreTheSameEveryTime) {
  std::string first;
  for (int run = 0; run < 5; ++run) {
    DiskRun dos("dos_again", true);
    ASSERT_EQ(dos.run(host_test::kVga), 0) << dos.read("stderr");
    const std::string shots =
        dos.shot("catalogue.png") + dos.shot("moved.png") + dos.shot("board.png");
    if (run == 0) first = shots;
    EXPECT_TRUE(shots == first) << "run " << run;
  }
}

}  // namespace
}  // namespace client_test
