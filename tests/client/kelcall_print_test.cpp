// The hard copy as the real kel_em runs it for kelcall: service 32's result,
// the byte stream in the printer's file, its sheet beside it, on the port and
// with the line setting the options choose, and with a printer that fails.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "kel_em_run.h"
#include "tests/support/case_name.h"
#include "tests/support/printout.h"
#include "tests/support/screen_rig.h"

namespace client_test {
namespace {

using host_test::Bytes;
using test_support::PrintTo;

struct Print {
  const char* name;
  std::vector<std::string> options;
  std::vector<std::string> environment;  // besides KEL_EM_LPT2
  unsigned al;
  const char* ax;  // what the call line shows
  const char* file;
  size_t bytes;  // of the stream, 0 for none
  bool double_size;
  uint8_t line_setting;
};

class KelcallPrint : public ::testing::TestWithParam<Print> {
 protected:
  KelEmDrive drive_{"kelcall_print_test", KELCALL_PATH};
};

TEST_P(KelcallPrint, LeavesTheStreamAndTheSheet) {
  const Print& p = GetParam();
  drive_.write("KELCALL.TXT", "call 32 AL=" + std::to_string(p.al) + " AH=7\n");
  std::vector<std::string> environment = p.environment;
  environment.push_back("KEL_EM_LPT2=" + (drive_.dir() / "lpt2.prn").string());
  ASSERT_EQ(drive_.run(host_test::kEga, "", environment, p.options), 0) << drive_.read("stderr");
  EXPECT_EQ(drive_.read("KELCALL.OUT").substr(0, 10), std::string("32 AX=") + p.ax);
  for (const std::string stem : {"kel_em-lpt1-0001", "lpt2"}) {
    const bool printed = p.bytes > 0 && stem + ".prn" == p.file;
    const Bytes stream = host_test::file_bytes(drive_.dir() / (stem + ".prn"));
    if (!printed) {
      EXPECT_TRUE(stream.empty()) << stem;
      EXPECT_FALSE(fs::exists(drive_.dir() / (stem + "-001.png"))) << stem;
      continue;
    }
    const Bytes all =
        host_test::screen_stream(host_test::blank_forme(), p.double_size, p.line_setting);
    EXPECT_TRUE(stream == Bytes(all.begin(), all.begin() + std::ptrdiff_t(p.bytes)))
        << stream.size() << " bytes in " << stem;
    // The sheet is out with the form feed; a blank one stopped before it
    // has nothing on it and stays in the printer.
    host_test::SheetFile sheet;
    EXPECT_EQ(host_test::read_sheet(drive_.dir() / (stem + "-001.png"), sheet),
              p.bytes == all.size())
        << stem;
  }
}

// Two kel_em started at once, printing into one output folder, keep both
// printouts: each its own stream, whole, and its own sheet beside it.
TEST(KelcallPrintTogether, TwoRunsPrintingAtOnceKeepBothPrintouts) {
  test_support::TempDir output("kelcall_print_together");
  KelEmDrive first{"kelcall_print_together_a", KELCALL_PATH};
  KelEmDrive second{"kelcall_print_together_b", KELCALL_PATH};
  int status[2] = {-1, -1};
  {
    std::vector<std::thread> runs;
    for (int i = 0; i < 2; ++i) {
      const KelEmDrive& drive = i == 0 ? first : second;
      drive.write("KELCALL.TXT", "call 32 AL=0 AH=7\n");
      runs.emplace_back([&drive, &output, &status, i] {
        status[i] = drive.run(host_test::kEga, "", {"KEL_EM_OUTPUT=" + output.path().string()});
      });
    }
    for (std::thread& t : runs) t.join();
  }
  ASSERT_EQ(status[0], 0) << first.read("stderr");
  ASSERT_EQ(status[1], 0) << second.read("stderr");
  const Bytes all = host_test::screen_stream(host_test::blank_forme(), false, 24);
  for (const char* stem : {"kel_em-lpt1-0001", "kel_em-lpt1-0002"}) {
    EXPECT_TRUE(host_test::file_bytes(output / (std::string(stem) + ".prn")) == all) << stem;
    host_test::SheetFile sheet;
    EXPECT_TRUE(host_test::read_sheet(output / (std::string(stem) + "-001.png"), sheet)) << stem;
  }
  EXPECT_FALSE(fs::exists(output / "kel_em-lpt1-0003.prn"));
  EXPECT_FALSE(fs::exists(first.dir() / "kel_em-lpt1-0001.prn")) << "into the drive";
}

INSTANTIATE_TEST_SUITE_P(
    Options, KelcallPrint,
    ::testing::Values(Print{"lpt1", {}, {}, 0, "0000", "kel_em-lpt1-0001.prn", 8246, false, 24},
                      Print{"lpt2_double", {"/LPT2"}, {}, 1, "0000", "lpt2.prn", 32486, true, 24},
                      Print{"pins24",
                            {"/Q"},
                            {"KEL_EM_LPT1_PINS=24"},
                            0,
                            "0000",
                            "kel_em-lpt1-0001.prn",
                            8246,
                            false,
                            20},
                      Print{"paper_out",
                            {},
                            {"KEL_EM_LPT1_FAULT=paper-out@0"},
                            0,
                            "00B0",
                            "kel_em-lpt1-0001.prn",
                            0,
                            false,
                            24},
                      Print{"error_after_300",
                            {"/Q"},
                            {"KEL_EM_LPT1_FAULT=error@300"},
                            0,
                            "0098",
                            "kel_em-lpt1-0001.prn",
                            300,
                            false,
                            20},
                      Print{"lpt2_off_line",
                            {"/LPT2"},
                            {"KEL_EM_LPT2_FAULT=offline"},
                            1,
                            "00FF",
                            "lpt2.prn",
                            0,
                            true,
                            24},
                      Print{"lpt3_without_a_printer", {"/LPT3"}, {}, 0, "00FF", "", 0, false, 24}),
    test_support::CaseName());

}  // namespace
}  // namespace client_test
