// Notes and the hard copy of the DOS build on a PC that DOSBox emulates, with
// kelcall as the client: the notes return after their duration by DOSBox's
// own clock, and service 32 answers without a printer and does not hang.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dosbox_rig.h"

namespace dos_test {
namespace {

// The bytes of kelcall's first `peek` line from `from` on, as a little-endian
// number, and where that line ends.
uint32_t peeked_number(const std::string& out, size_t& from) {
  const size_t at = out.find("peek 0040:006C:", from);
  if (at == std::string::npos) return 0;
  const size_t end = out.find('\r', at);
  std::istringstream bytes(out.substr(at + 15, end - at - 15));
  uint32_t n = 0;
  int shift = 0;
  for (std::string b; bytes >> b; shift += 8) n |= uint32_t(std::stoul(b, nullptr, 16)) << shift;
  from = end;
  return n;
}

// Ticks from `start` to `now`, across midnight (DOSBox starts at the time of
// day of the machine it runs on).
uint32_t ticks_between(uint32_t start, uint32_t now) {
  return now >= start ? now - start : now + 0x1800B0 - start;
}

class DosSoundAndPrinter : public ::testing::Test {
 protected:
  void SetUp() override {
    box_.install(KEL_EM_DOS_PATH);
    fs::copy_file(KELCALL_DOS_PATH, box_.drive() / "kel.BAB");
  }
  test_support::TempDir dir_{"dos_test"};
  DosBox box_{dir_.path(), "vgaonly"};
};

TEST_F(DosSoundAndPrinter, NotesLastTheirTimeAndTheHardCopyAnswers) {
  std::ofstream(box_.drive() / "KELCALL.TXT")
      << "call 22 CX=2 SI=4\r\n"
         "call 22 CX=4 SI=1\r\n"
         "call 22 CX=5 SI=480\r\n"  // 480 x 1 x 50 / 24: a second a note
         "peek 0x40 0x6C 4\r\n"
         "call 24 AL=58\r\n"   // A
         "call 24 AL=48\r\n"   // a rest
         "call 24 AL=60\r\n"   // B
         "call 24 AL=200\r\n"  // outside the table: a rest as well
         "peek 0x40 0x6C 4\r\n"
         "call 22 CX=5 SI=0\r\n"
         "call 24 AL=58\r\n"  // parameters 0: at once
         "peek 0x40 0x6C 4\r\n"
         "call 32 AL=0\r\n"
         "call 32 AL=1\r\n";
  ASSERT_TRUE(box_.run({"KEL_EM > OUT.TXT"})) << "DOSBox did not end in time";
  const std::string out = box_.file("KELCALL.OUT");
  size_t from = 0;
  const uint32_t before = peeked_number(out, from);
  const uint32_t after = peeked_number(out, from);
  const uint32_t at_once = peeked_number(out, from);
  ASSERT_NE(from, 0u) << out;
  // Four seconds are 72.8 ticks of 54.9 ms.
  EXPECT_GE(ticks_between(before, after), 71u) << out;
  EXPECT_LE(ticks_between(before, after), 76u) << out;
  EXPECT_LE(ticks_between(after, at_once), 1u) << out;
  // No printer in this PC: the BIOS reports none ready, and nothing is sent.
  for (const size_t call : {out.find("32 AX="), out.rfind("32 AX=")}) {
    ASSERT_NE(call, std::string::npos) << out;
    EXPECT_EQ(out.substr(call + 6, 2), "00") << "AH = 0: " << out;
    EXPECT_NE(out.substr(call + 8, 2), "00") << "a whole page printed: " << out;
  }
  EXPECT_NE(out.find("32 AX="), out.rfind("32 AX=")) << out;
}

}  // namespace
}  // namespace dos_test
