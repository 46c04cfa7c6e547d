// Headless runs of test programs under kel_em's machine: console output,
// scripts, EXEC of a child program, sound and printer files, exit statuses.
#include "front/runner/runner.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "sys/machine.h"
#include "sys/program.h"
#include "tests/support/sound_log.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

void dos_call(sys::Regs& r) {
  sys::int86(0x21, r);
}

void print(const char* dollar_text) {
  // Function 09h reads the text from far memory: put it in the program's data.
  uint8_t* data = static_cast<uint8_t*>(sys::far_data_base());
  uint16_t n = 0;
  while ((data[n] = uint8_t(dollar_text[n])) != '$') ++n;
  sys::Regs r;
  r.ah() = 0x09;
  r.ds = sys::far_data_address().seg;
  r.dx = sys::far_data_address().off;
  dos_call(r);
}

struct Scratch {
  uint8_t bytes[512] = {};
};

int hello_main() {
  print("h\x82llo\r\n$");
  return 5;
}
SYS_DEFINE_PROGRAM(kHello, "hello", &hello_main, Scratch);

// Echoes console keys until it reads 'q'.
int echo_main() {
  for (;;) {
    sys::Regs r;
    r.ah() = 0x08;
    dos_call(r);
    const uint8_t c = r.al();
    r = sys::Regs{};
    r.ah() = 0x02;
    r.dl() = c;
    dos_call(r);
    if (c == 'q') return 0;
  }
}
SYS_DEFINE_PROGRAM(kEcho, "echo", &echo_main, Scratch);

// EXECs PROBE.EXE with the tail " alpha.txt beta" and FCBs parsed from it,
// and returns the child's return code.
int exec_parent_main() {
  // Give back the memory beyond the program itself, as a program that EXECs
  // must: DOS gave it all there was.
  sys::Regs r;
  r.ah() = 0x4A;
  r.es = sys::psp_segment();
  r.bx = sys::program_paragraphs();
  sys::int86(0x21, r);
  if (r.carry()) return 99;
  uint8_t* d = static_cast<uint8_t*>(sys::far_data_base());
  const uint16_t seg = sys::far_data_address().seg;
  static const char kProgram[] = "PROBE.EXE";
  static const char kTail[] = "\x0F alpha.txt beta\r";
  for (int i = 0; i < 10; ++i) d[i] = uint8_t(kProgram[i]);
  for (int i = 0; i < 17; ++i) d[16 + i] = uint8_t(kTail[i]);
  // FCBs at 64 and 100, parsed from the tail with function 29h, AL = 1.
  r = sys::Regs{};
  r.ax = 0x2901;
  r.ds = seg;
  r.si = 17;
  r.es = seg;
  r.di = 64;
  dos_call(r);
  r.ax = 0x2901;
  r.di = 100;
  dos_call(r);
  // The parameter block at 160: environment 0 (a copy of ours), tail, FCBs.
  const uint16_t block[7] = {0, 16, seg, 64, seg, 100, seg};
  for (int i = 0; i < 7; ++i) {
    d[160 + 2 * i] = uint8_t(block[i]);
    d[161 + 2 * i] = uint8_t(block[i] >> 8);
  }
  r = sys::Regs{};
  r.ax = 0x4B00;
  r.ds = seg;
  r.dx = 0;
  r.es = seg;
  r.bx = 160;
  dos_call(r);
  if (r.carry()) return 100 + r.ax;
  r = sys::Regs{};
  r.ah() = 0x4D;
  dos_call(r);
  return r.al();
}
SYS_DEFINE_PROGRAM(kExecParent, "exec parent", &exec_parent_main, Scratch);

// Sounds 1000 Hz for two ticks, then prints 'P' on LPT1.
int sound_and_print_main() {
  sys::out8(0x43, 0xB6);
  sys::out8(0x42, uint8_t(1193));
  sys::out8(0x42, uint8_t(1193 >> 8));
  sys::out8(0x61, uint8_t(sys::in8(0x61) | 3));
  sys::Regs r;
  r.ah() = 0;
  sys::int86(0x1A, r);
  const uint16_t start = r.dx;
  while (uint16_t(r.dx - start) < 2) {
    r.ah() = 0;
    sys::int86(0x1A, r);
  }
  sys::out8(0x61, uint8_t(sys::in8(0x61) & ~3));
  r = sys::Regs{};
  r.ah() = 0x00;
  r.al() = 'P';
  r.dx = 0;
  sys::int86(0x17, r);
  return 0;
}
SYS_DEFINE_PROGRAM(kSoundAndPrint, "sound and print", &sound_and_print_main, Scratch);

// Prints on LPT1 through INT 17h: line spacing 20, one dot, CR LF, another
// dot, a form feed, then the letter H, which no form feed follows.
int sheets_main() {
  static constexpr uint8_t kBytes[] = {0x1B, '3',  20,  0x1B, 'K', 1,    0,    0x80, 0x0D,
                                       0x0A, 0x1B, 'K', 1,    0,   0x80, 0x0C, 'H'};
  for (const uint8_t b : kBytes) {
    sys::Regs r;
    r.ah() = 0x00;
    r.al() = b;
    r.dx = 0;
    sys::int86(0x17, r);
  }
  return 0;
}
SYS_DEFINE_PROGRAM(kSheets, "sheets", &sheets_main, Scratch);

// Waits for a left press through the mouse driver (function 5), then prints
// the position of the press and switches to mode 4 with one pixel set at it.
int mouse_main() {
  sys::Regs r;
  r.ax = 0x0000;
  sys::int86(0x33, r);
  if (r.ax != 0xFFFF) return 50;
  for (;;) {
    r = sys::Regs{};
    r.ax = 0x0005;
    r.bx = 0;  // the left button
    sys::int86(0x33, r);
    if (r.bx != 0) break;
  }
  const uint16_t x = r.cx;
  const uint16_t y = r.dx;
  r = sys::Regs{};
  r.ax = 0x0004;  // graphics mode 4
  sys::int86(0x10, r);
  r = sys::Regs{};
  r.ah() = 0x0C;
  r.al() = 3;
  r.cx = x;
  r.dx = y;
  sys::int86(0x10, r);
  // Then wait for a key, so that the script's shot sees the picture.
  r = sys::Regs{};
  r.ah() = 0x00;
  sys::int86(0x16, r);
  return uint8_t(x / 2);
}
SYS_DEFINE_PROGRAM(kMouse, "mouse", &mouse_main, Scratch);

class RunnerTest : public ::testing::Test {
 protected:
  RunnerTest() {
    env_["KEL_EM_DRIVE"] = dir_.string();
    env_["KEL_EM_OUTPUT"] = dir_.string();
  }

  int run(const sys::ProgramInfo& program, std::vector<std::string> args = {},
          std::vector<std::string> environment = {}) {
    std::ostringstream out, err;
    const int status = front::run_machine(
        {&program, "TEST.EXE"}, args, environment,
        [this](const char* name) -> const char* {
          const auto it = env_.find(name);
          return it == env_.end() ? nullptr : it->second.c_str();
        },
        out, err);
    out_ = out.str();
    err_ = err.str();
    return status;
  }

  void script(const std::string& text) {
    std::ofstream(dir_ / "script.txt") << text;
    env_["KEL_EM_SCRIPT"] = (dir_ / "script.txt").string();
  }

  std::string file(const std::string& name) { return test_support::read_file(dir_ / name); }

  test_support::TempDir temp_{"runner_test"};
  const fs::path dir_ = temp_.path();
  std::map<std::string, std::string> env_;
  std::string out_, err_;
};

TEST_F(RunnerTest, ProgramThatEndsByItselfGivesItsCodeAndItsConsoleInUtf8) {
  EXPECT_EQ(run(kHello), 5) << err_;
  EXPECT_EQ(out_, "h\xC3\xA9llo\n");
}

TEST_F(RunnerTest, InputRunningOutEndsTheRunWithStatus3) {
  EXPECT_EQ(run(kEcho), 3);
  EXPECT_NE(err_.find("input ran out"), std::string::npos);
  script("type ab\n");
  EXPECT_EQ(run(kEcho), 3);
  EXPECT_EQ(out_, "ab");
}

TEST_F(RunnerTest, ScriptTypesKeysAfterWaitingAndSyncing) {
  script("# keys for the echo program\nsync\ntype a\nwait 1.5\nkey Shift+b\nsync\nkey q\n");
  EXPECT_EQ(run(kEcho), 0) << err_;
  EXPECT_EQ(out_, "aBq");
}

TEST_F(RunnerTest, BadScriptStopsTheRunBeforeAnythingStarts) {
  script("type a\njump\n");
  EXPECT_EQ(run(kHello), 2);
  EXPECT_NE(err_.find("line 2: unknown command jump"), std::string::npos);
  EXPECT_EQ(out_, "");
}

TEST_F(RunnerTest, CommandLineLongerThanDosTakesIsRefused) {
  EXPECT_EQ(run(kHello, {std::string(125, 'x')}), 0 + 5);  // 126 with its blank: fits
  EXPECT_EQ(run(kHello, {std::string(126, 'x')}), 1);
  EXPECT_NE(err_.find("command line"), std::string::npos);
}

TEST_F(RunnerTest, BadSettingsAreReported) {
  env_["KEL_EM_ADAPTER"] = "mda";
  EXPECT_EQ(run(kHello), 2);
  EXPECT_NE(err_.find("KEL_EM_ADAPTER=mda"), std::string::npos);
  env_.erase("KEL_EM_ADAPTER");
  env_["KEL_EM_DRIVE"] = (dir_ / "missing").string();
  EXPECT_EQ(run(kHello), 2);
  EXPECT_NE(err_.find("not a directory"), std::string::npos);
}

TEST_F(RunnerTest, BadPrinterFaultsStopTheRunBeforeAnythingStarts) {
  struct Row {
    const char* variable;
    const char* value;
    const char* reported;
  };
  const Row rows[] = {
      {"KEL_EM_LPT1_FAULT", "paper-out", "KEL_EM_LPT1_FAULT=paper-out"},
      {"KEL_EM_LPT3_FAULT", "busy@x", "KEL_EM_LPT3_FAULT=busy@x"},
      {"KEL_EM_LPT2_FAULT", "offline", "LPT2 has no printer"},
  };
  for (const Row& r : rows) {
    env_[r.variable] = r.value;
    EXPECT_EQ(run(kHello), 2) << r.variable;
    EXPECT_NE(err_.find(r.reported), std::string::npos) << err_;
    EXPECT_EQ(out_, "") << r.variable;
    env_.erase(r.variable);
  }
  env_["KEL_EM_LPT2"] = (dir_ / "lpt2.prn").string();
  env_["KEL_EM_LPT2_FAULT"] = "offline";
  EXPECT_EQ(run(kHello), 5) << err_;
}

TEST_F(RunnerTest, ExecRunsANativeChildProgramThatChecksItsPspAndWritesAFile) {
  fs::copy_file(EXEC_PROBE_PATH, dir_ / "probe.exe");
  env_["KEL_EM_NATIVE_PROGRAMS"] = "on";
  EXPECT_EQ(run(kExecParent, {}, {"PATH=C:\\", "PROBE=yes"}), 33) << err_;
  EXPECT_EQ(file("PROBE.OUT"), "written by the child");
}

TEST_F(RunnerTest, ANativeProgramOnTheDriveIsRefusedUnlessNativeProgramsAreOn) {
  fs::copy_file(EXEC_PROBE_PATH, dir_ / "probe.exe");
  EXPECT_EQ(run(kExecParent, {}, {"PATH=C:\\", "PROBE=yes"}), 100 + 11) << err_;
  EXPECT_FALSE(fs::exists(dir_ / "PROBE.OUT"));
  EXPECT_NE(err_.find("kel_em: " + (dir_ / "probe.exe").string() +
                      " is a native Linux program, which kel_em does not run: the drive's "
                      "programs are DOS programs (.COM files and MZ executables); "
                      "KEL_EM_NATIVE_PROGRAMS=on runs native ones too, for development\n"),
            std::string::npos)
      << err_;

  env_["KEL_EM_NATIVE_PROGRAMS"] = "yes";
  EXPECT_EQ(run(kExecParent), 2);
  EXPECT_EQ(err_, "kel_em: KEL_EM_NATIVE_PROGRAMS=yes: use on or off\n");
}

TEST_F(RunnerTest, AHostThatIsNoFileIsRefused) {
  env_["KEL_EM_HOST"] = (dir_ / "KEL_EM.EXE").string();
  EXPECT_EQ(run(kExecParent), 2);
  EXPECT_EQ(err_, "kel_em: KEL_EM_HOST=" + (dir_ / "KEL_EM.EXE").string() + ": not a file\n");
}

TEST_F(RunnerTest, ExecOfAMissingProgramFailsWithError2) {
  EXPECT_EQ(run(kExecParent), 102);
}

TEST_F(RunnerTest, SoundLogAndPrinterFile) {
  env_["KEL_EM_SOUND_LOG"] = (dir_ / "sound.log").string();
  EXPECT_EQ(run(kSoundAndPrint), 0) << err_;
  const std::vector<test_support::LoggedSound> log =
      test_support::read_sound_log(file("sound.log"));
  ASSERT_GE(log.size(), 2u) << file("sound.log");
  EXPECT_EQ(log[0].hz, 1193182u / 1193);
  EXPECT_EQ(log[1].hz, 0u);
  EXPECT_GT(log[1].ms - log[0].ms, 54.0);  // at least one whole tick of 54.9 ms
  EXPECT_LT(log[1].ms - log[0].ms, 110.0);
  EXPECT_EQ(file("kel_em-lpt1-0001.prn"), "P");
}

TEST_F(RunnerTest, ScriptMovesAndClicksTheMouseAndTakesAShot) {
  // The driver centres the mouse when the program resets it: move after that.
  script("sync\nmouse 100 50\nwait 0.1\nclick left\nsync\nshot " + (dir_ / "shot.png").string() +
         "\nkey Esc\n");
  EXPECT_EQ(run(kMouse), 50) << err_;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, (dir_ / "shot.png").c_str()));
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
  ASSERT_EQ(image.width, 320u);
  ASSERT_EQ(image.height, 200u);
  auto pixel = [&](int x, int y) {
    const size_t i = size_t(3 * (y * 320 + x));
    return uint32_t(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
  };
  // Mode 4 starts with palette 1 in high intensity: colour 3 is white.
  EXPECT_EQ(pixel(100, 50), 0xFFFFFFu);
  EXPECT_EQ(pixel(101, 50), 0x000000u);
  EXPECT_EQ(pixel(100, 51), 0x000000u);
}

// A shot that cannot be written ends the run: what follows in the script
// would go on without the picture it was to check.
TEST_F(RunnerTest, AShotThatCannotBeWrittenEndsTheRunWithStatus2) {
  script("sync\nshot " + (dir_ / "missing" / "shot.png").string() + "\nkey q\n");
  EXPECT_EQ(run(kEcho), 2);
  EXPECT_NE(err_.find("script line 2"), std::string::npos) << err_;
  EXPECT_EQ(out_, "") << "the script went on after the failed shot";
}

// Output the machine cannot deliver is reported when it is lost, and the
// run's status says so at the end.
TEST_F(RunnerTest, ASoundLogOrPrinterFileThatCannotBeWrittenGivesStatus2) {
  env_["KEL_EM_SOUND_LOG"] = "/dev/full";
  EXPECT_EQ(run(kSoundAndPrint), 2);
  EXPECT_NE(err_.find("KEL_EM_SOUND_LOG=/dev/full: cannot be written"), std::string::npos) << err_;
  env_.erase("KEL_EM_SOUND_LOG");
  env_["KEL_EM_LPT1"] = (dir_ / "no_such_dir" / "lpt1.prn").string();
  EXPECT_EQ(run(kSoundAndPrint), 2);
  EXPECT_NE(err_.find("printer: cannot open"), std::string::npos) << err_;
  EXPECT_NE(err_.find("some of the run's output was lost"), std::string::npos) << err_;
}

// LPT1's printout goes into the output folder as a file of its own; where
// that folder cannot be made the run says which folder and why, and that
// the printout is lost.
TEST_F(RunnerTest, APrintoutIntoAnOutputFolderThatCannotBeMadeIsLostAndSaid) {
  EXPECT_EQ(run(kSoundAndPrint), 0) << err_;
  EXPECT_EQ(file("kel_em-lpt1-0001.prn"), "P");
  EXPECT_FALSE(fs::exists(dir_ / "lpt1.prn"));

  test_support::write_file(dir_ / "blocker", "a file");
  const fs::path folder = dir_ / "blocker" / "out";
  env_["KEL_EM_OUTPUT"] = folder.string();
  EXPECT_EQ(run(kSoundAndPrint), 2);
  EXPECT_NE(err_.find("kel_em: printer: the output folder " + folder.string() +
                      " cannot be made: Not a directory; name another with KEL_EM_OUTPUT; its "
                      "output is lost\n"),
            std::string::npos)
      << err_;
  EXPECT_NE(err_.find("some of the run's output was lost"), std::string::npos) << err_;
}

// A script file that is not a regular file is refused before the run.
TEST_F(RunnerTest, AScriptThatIsNoFileIsRefused) {
  env_["KEL_EM_SCRIPT"] = "/dev/zero";
  EXPECT_EQ(run(kHello), 2);
  EXPECT_NE(err_.find("KEL_EM_SCRIPT=/dev/zero: not a regular file"), std::string::npos) << err_;
}

}  // namespace

namespace {

// A printed sheet as its PNG file holds it: one byte a pixel, 0 for ink.
struct SheetFile {
  png_uint_32 width = 0, height = 0;
  std::vector<uint8_t> grey;
  bool ink(int x, int y) const { return grey[size_t(y) * width + size_t(x)] == 0; }
};

bool read_sheet(const fs::path& path, SheetFile& sheet) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_GRAY;
  sheet.width = image.width;
  sheet.height = image.height;
  sheet.grey.resize(PNG_IMAGE_SIZE(image));
  return png_image_finish_read(&image, nullptr, sheet.grey.data(), 0, nullptr) != 0;
}

TEST_F(RunnerTest, SheetsGoBesideThePrintersFileOnTheHeadThatIsSet) {
  struct Case {
    const char* pins;  // KEL_EM_LPT1_PINS, or null
    int second_dot;    // the line of the dot after the line feed
  };
  // The top of form is 90 pixels down; ESC 3 20 is 20/216 inch (33 pixels at
  // 360 per inch) on the 9-pin head, 20/180 inch (40) on the 24-pin one.
  for (const Case& c : {Case{nullptr, 90 + 33}, Case{"9", 90 + 33}, Case{"24", 90 + 40}}) {
    fs::remove(dir_ / "kel_em-lpt1-0001.prn");
    fs::remove(dir_ / "kel_em-lpt1-0001-001.png");
    fs::remove(dir_ / "kel_em-lpt1-0001-002.png");
    if (c.pins != nullptr) env_["KEL_EM_LPT1_PINS"] = c.pins;
    EXPECT_EQ(run(kSheets), 0) << err_;
    EXPECT_EQ(file("kel_em-lpt1-0001.prn").size(), 17u);
    SheetFile first, second;
    ASSERT_TRUE(read_sheet(dir_ / "kel_em-lpt1-0001-001.png", first));
    ASSERT_TRUE(read_sheet(dir_ / "kel_em-lpt1-0001-002.png", second))
        << "the sheet left at the end";
    EXPECT_FALSE(fs::exists(dir_ / "kel_em-lpt1-0001-003.png"));
    EXPECT_EQ(first.width, 3060u);
    EXPECT_EQ(first.height, 3960u);
    EXPECT_TRUE(first.ink(92, 92));
    EXPECT_TRUE(first.ink(92, c.second_dot + 2)) << (c.pins ? c.pins : "default");
    EXPECT_FALSE(first.ink(92, c.second_dot - 2)) << (c.pins ? c.pins : "default");
    EXPECT_FALSE(second.ink(92, 92 + 40 + 2)) << "no band on the second sheet";
    EXPECT_TRUE(second.ink(92, 92)) << "the H at the top of form";
  }
  env_["KEL_EM_LPT1_PINS"] = "12";
  EXPECT_EQ(run(kSheets), 2);
  EXPECT_NE(err_.find("KEL_EM_LPT1_PINS=12"), std::string::npos) << err_;
}

// An output that names a file the run keeps (the script, a program on the
// drive, another output) is refused at start, and the file left whole: a
// sound log named kel.BAB once cut the program to 0 bytes.
TEST_F(RunnerTest, AnOutputThatNamesAFileTheRunKeepsIsRefused) {
  std::ofstream(dir_ / "kel.BAB") << "the catalogue";
  script("type q\n");
  const std::string program = (dir_ / "kel.BAB").string();
  const std::string script_file = (dir_ / "script.txt").string();
  struct Case {
    std::map<std::string, std::string> env;
    std::string err;
  };
  const Case cases[] = {
      {{{"KEL_EM_SOUND_LOG", program}},
       "kel_em: KEL_EM_SOUND_LOG=" + program +
           ": the same file as the program kel.BAB of the drive, which it would overwrite\n"},
      {{{"KEL_EM_SOUND_LOG", (dir_ / "." / "script.txt").string()}},
       "kel_em: KEL_EM_SOUND_LOG=" + (dir_ / "." / "script.txt").string() +
           ": the same file as KEL_EM_SCRIPT=" + script_file + ", which it would overwrite\n"},
      {{{"KEL_EM_LPT1", (dir_ / "out.prn").string()}, {"KEL_EM_LPT2", (dir_ / "out.prn").string()}},
       "kel_em: KEL_EM_LPT2=" + (dir_ / "out.prn").string() + ": the same file as KEL_EM_LPT1=" +
           (dir_ / "out.prn").string() + ", which it would overwrite\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    for (const auto& [k, v] : c.env) env_[k] = v;
    EXPECT_EQ(run(kEcho), 2);
    EXPECT_EQ(err_, c.err);
    for (const auto& [k, v] : c.env) env_.erase(k);
  }
  EXPECT_EQ(file("kel.BAB"), "the catalogue");
  EXPECT_EQ(file("script.txt"), "type q\n");
  EXPECT_EQ(run(kEcho), 0) << err_;
}

// A video dump that cannot be written is lost output, as a printer's file
// is: the run ends with status 2 (it ended with 0), said once.
TEST_F(RunnerTest, AVideoDumpThatCannotBeWrittenGivesStatus2) {
  env_["KEL_EM_VIDEO_DUMP"] = "/proc/self";
  script("type abq\n");
  EXPECT_EQ(run(kEcho), 2);
  EXPECT_EQ(err_,
            "kel_em: KEL_EM_VIDEO_DUMP: /proc/self/VM000.BIN cannot be written\n"
            "kel_em: some of the run's output was lost (see above)\n");
}

// A stream into a device leaves no sheets beside it (they once went beside
// /dev/null, into /dev); a directory for the stream is refused at start.
TEST_F(RunnerTest, APrinterThatPrintsIntoADeviceLeavesNoSheets) {
  fs::create_symlink("/dev/null", dir_ / "device.prn");
  env_["KEL_EM_LPT1"] = (dir_ / "device.prn").string();
  EXPECT_EQ(run(kSheets), 0) << err_;
  for (const auto& entry : fs::directory_iterator(dir_)) {
    EXPECT_NE(entry.path().extension(), ".png") << entry.path();
  }

  fs::create_directories(dir_ / "sheets");
  env_["KEL_EM_LPT1"] = (dir_ / "sheets").string();
  EXPECT_EQ(run(kSheets), 2);
  EXPECT_EQ(err_, "kel_em: KEL_EM_LPT1=" + (dir_ / "sheets").string() +
                      ": a directory; name a file for the printer's stream\n");
  EXPECT_TRUE(fs::is_empty(dir_ / "sheets"));
}

}  // namespace
