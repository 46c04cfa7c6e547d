// mo5type, the previewer of MO5 text: kel_em runs it as its client, it prints
// the file that MO5TYPE_FILE names through its text channel, and a script
// takes a screenshot while it waits for a key.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "kel_em_run.h"
#include "tests/support/case_name.h"
#include "tests/support/program_build.h"
#include "tests/support/text_rig.h"

namespace client_test {
namespace {

using host_test::AdapterSetup;
using host_test::call_service;
using host_test::cell_shows;
using host_test::font_glyph;
using host_test::HostRig;
using host_test::kCga;
using host_test::kEga;
using host_test::kHercules;
using host_test::kVga;
using host_test::mapped;
using test_support::PrintTo;

// MO5 text with escapes, position sequences and accents: "MO5" at row 2 in
// the default colours, "élê" at row 4 in foreground 1, then on the next row
// "ça" in foreground 6.
const std::vector<uint8_t> kMo5Text = {
    0x1B, 0x50,                             // background 0
    0x1F, 0x42, 0x43, 'M', 'O',  '5',       // row 2, column 3
    0x1B, 0x41,                             // foreground 1
    0x1F, 0x44, 0x45,                       // row 4, column 5
    0x16, 'B',  'e',  'l', 0x16, 'C', 'e',  // é l ê
    0x1B, 0x46,                             // foreground 6
    0x0D, 0x0A,                             // row 5, column 1
    0x16, 'K',  'c',  'a',                  // ç a
};

struct Cell {
  int row, column;
  uint8_t glyph;                  // its code in the font
  uint8_t foreground;             // MO5 colour
  std::vector<uint8_t> readback;  // what service 23 gives for it
};

const std::vector<Cell> kCells = {
    {2, 3, 'M', 3, {'M'}},
    {2, 4, 'O', 3, {'O'}},
    {2, 5, '5', 3, {'5'}},
    {4, 5, 0x17, 1, {0x16, 'B', 'e'}},
    {4, 6, 'l', 1, {'l'}},
    {4, 7, 0x18, 1, {0x16, 'C', 'e'}},
    {5, 1, 0x15, 6, {0x16, 'K', 'c'}},
    {5, 2, 'a', 6, {'a'}},
    {3, 3, ' ', 0, {0x20}},
};

const std::string kShowAndLeave = "sync\nshot shot.png\nkey Enter\n";

// The kel_em executable, run in a drive directory of its own where mo5type
// is the client kel.BAB.
class Mo5TypeByKelEm : public ::testing::TestWithParam<AdapterSetup> {
 protected:
  Mo5TypeByKelEm() { drive_.write("text.mo5", std::string(kMo5Text.begin(), kMo5Text.end())); }

  KelEmDrive drive_{"mo5type_test", MO5TYPE_PATH};
};

// The screenshot shows the text in the cells the sequences put it in, in the
// colours the escapes chose.
TEST_P(Mo5TypeByKelEm, TheScreenshotShowsTheMo5Text) {
  const AdapterSetup& setup = GetParam();
  ASSERT_EQ(drive_.run(setup, kShowAndLeave, {"MO5TYPE_FILE=text.mo5"}), 0)
      << drive_.read("stderr");
  pc::Picture p;
  ASSERT_TRUE(read_png(drive_.dir() / "shot.png", p)) << drive_.read("stderr");
  for (const Cell& c : kCells) {
    EXPECT_TRUE(cell_shows(p, setup.screen, c.row, c.column, font_glyph(c.glyph),
                           mapped(setup.screen, c.foreground), mapped(setup.screen, 0)));
  }
}

INSTANTIATE_TEST_SUITE_P(Adapters, Mo5TypeByKelEm, ::testing::Values(kVga, kEga, kCga, kHercules),
                         test_support::CaseName());

// The in-process host with a client that runs mo5type (a copy of its program
// file) with DOS EXEC, and asks the host about the screen once it has ended:
// the planes keep what mo5type left.
class Mo5TypeUnderAClient : public HostRig {
 protected:
  Mo5TypeUnderAClient() {
    fs::copy_file(test_programs::program(MO5TYPE_PATH), dir_ / "MO5TYPE.EXE");
  }

  void write_text_file(const std::vector<uint8_t>& bytes) {
    write_file("text.mo5", std::string(bytes.begin(), bytes.end()));
  }

  // Runs mo5type from the client on `setup`'s adapter, with these DOS
  // environment strings; `after` runs in the client when it has ended, with
  // its return code.
  void run_mo5type(const AdapterSetup& setup, const std::vector<std::string>& environment,
                   const std::function<void(int)>& after) {
    setting("KEL_EM_ADAPTER", setup.machine);
    script(kShowAndLeave);
    bool finished = false;
    client([&] {
      after(exec_mo5type());
      finished = true;
      return 0;
    });
    std::vector<std::string> arguments;
    if (setup.option != nullptr) arguments.push_back(setup.option);
    EXPECT_EQ(run(arguments, environment), 0) << err_;
    EXPECT_TRUE(finished) << err_;
  }

  static int exec_mo5type() { return test_support::exec_program("MO5TYPE.EXE"); }

  // Service 23 on a cell: n = 0, the base font.
  static uint8_t recognise(int row, int column) {
    sys::Regs r;
    r.si = uint16_t(column);
    r.cl() = uint8_t(row);
    return call_service(23, r).al();
  }
};

class Mo5TypeRecognised : public Mo5TypeUnderAClient,
                          public ::testing::WithParamInterface<AdapterSetup> {};

// What the screenshot shows, recognition finds in the planes: the letters,
// each accented one as its accent sequence, and a space in a blank cell.
TEST_P(Mo5TypeRecognised, Service23ReadsTheTextBack) {
  write_text_file(kMo5Text);
  run_mo5type(GetParam(), {"MO5TYPE_FILE=text.mo5"}, [](int code) {
    EXPECT_EQ(code, 0);
    for (const Cell& c : kCells) {
      std::vector<uint8_t> got;
      for (size_t i = 0; i < c.readback.size(); ++i) got.push_back(recognise(c.row, c.column));
      EXPECT_EQ(got, c.readback) << "row " << c.row << ", column " << c.column;
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Adapters, Mo5TypeRecognised,
                         ::testing::Values(kVga, kEga, kCga, kHercules), test_support::CaseName());

struct Refusal {
  const char* name;
  std::vector<std::string> environment;
  size_t file_bytes;  // of 'A's in text.mo5
  int code;           // mo5type's return code
  const char* message;
};

class Mo5TypeFile : public Mo5TypeUnderAClient, public ::testing::WithParamInterface<Refusal> {};

// A file that is not there, not named or too long is refused with a message
// on the console, before graphics mode; one that just fits is shown whole.
TEST_P(Mo5TypeFile, IsShownOrRefused) {
  const Refusal& c = GetParam();
  write_text_file(std::vector<uint8_t>(c.file_bytes, 'A'));
  run_mo5type(kEga, c.environment, [&](int code) {
    EXPECT_EQ(code, c.code);
    // After a whole file of A's the bottom row holds its last ones.
    EXPECT_EQ(recognise(24, 1), c.code == 0 ? 'A' : 0x20);
  });
  if (c.message[0] != '\0') {
    EXPECT_NE(out_.find(c.message), std::string::npos) << out_;
  } else {
    EXPECT_EQ(out_.find("mo5type:"), std::string::npos) << out_;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, Mo5TypeFile,
    ::testing::Values(
        Refusal{"not_named", {}, 10, 1, "mo5type: set MO5TYPE_FILE"},
        Refusal{"missing", {"MO5TYPE_FILE=none.mo5"}, 10, 2, "cannot be read"},
        Refusal{"one_byte_too_long", {"MO5TYPE_FILE=text.mo5"}, 49153, 3, "longer than 49152"},
        Refusal{"just_fits", {"MO5TYPE_FILE=text.mo5"}, 49152, 0, ""}),
    test_support::CaseName());

}  // namespace
}  // namespace client_test
