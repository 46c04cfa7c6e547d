// kelcall, the client that runs a file of lines against kel_em's services:
// kel_em runs it as its client, a script takes its keys and screenshots,
// and the file it writes shows what it saw.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "client/kelcall/kelcall_data.h"
#include "kel_em_run.h"
#include "tests/support/case_name.h"
#include "tests/support/program_build.h"
#include "tests/support/screen_rig.h"

namespace client_test {
namespace {

using host_test::kEga;
using test_support::PrintTo;

// Only the low 16 bits are shown, always as four digits, so 0x12345 gives "2345" and the text fits
// the 8-byte buffer with its terminating zero.
std::string hex4(unsigned v) {
  char t[8];
  std::snprintf(t, sizeof t, "%04X", v & 0xFFFF);
  return t;
}

// What a call line is expected to show. The fields default to 0 because kelcall passes 0 for a
// register its line does not name, so a test sets only those that differ. The high byte of AX
// carries the service number: 17 is 0x11, hence 0x1100.
struct Returned {
  unsigned ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0, bp = 0, es = 0;
};

// The line of a call, with the data segment that kelcall gave DS.
std::string call_line(unsigned n, const Returned& r, const std::string& ds) {
  // The flags are fixed at 0 and the line end is CR LF, so a call that returned with either flag
  // set would fail the comparison too.
  return std::to_string(n) + " AX=" + hex4(r.ax) + " BX=" + hex4(r.bx) + " CX=" + hex4(r.cx) +
         " DX=" + hex4(r.dx) + " SI=" + hex4(r.si) + " DI=" + hex4(r.di) + " BP=" + hex4(r.bp) +
         " DS=" + ds + " ES=" + hex4(r.es) + " CF=0 ZF=0\r\n";
}

// The DS of the first call line of an output, or "" when there is none.
std::string data_segment(const std::string& output) {
  // The four characters of " DS=" are skipped and the four hexadecimal digits after them taken.
  const size_t at = output.find(" DS=");
  return at == std::string::npos ? "" : output.substr(at + 4, 4);
}

// The bytes of a peek line, as numbers.
std::vector<unsigned> peeked(const std::string& output, const std::string& head) {
  // The head must include its final colon. From "peek 0000:FFFF: 12 34" and its CR the result is
  // {0x12, 0x34}. A head that is not found gives an empty vector, so callers check the size before
  // they index it.
  const size_t at = output.find(head);
  std::vector<unsigned> bytes;
  if (at == std::string::npos) return bytes;
  std::istringstream in(output.substr(at + head.size(), output.find('\r', at) - at - head.size()));
  for (std::string b; in >> b;) bytes.push_back(unsigned(std::stoul(b, nullptr, 16)));
  return bytes;
}

// The offset expected in SI when a line says @k. It comes from kelcall's own header, so a change
// in the layout of KelcallData moves the expectation with it.
unsigned buffer_offset(unsigned k) {
  return unsigned(offsetof(kelcall::KelcallData, buffer) + k);
}

// Answers the two `key` lines of the test below: a is reported as 97 and Enter as 13.
const std::string kTakeShotAndKey = "sync\nshot shot.png\nkey a\nsync\nkey Enter\n";

class KelcallByKelEm : public ::testing::Test {
 protected:
  KelEmDrive drive_{"kelcall_test", KELCALL_PATH};
};

// Every kind of line, with the numbers and registers written every way; the
// output's format to the byte.
TEST_F(KelcallByKelEm, EveryLineKindWritesWhatItSaw) {
  // The longest line accepted; kRefused has the one of 256 characters.
  const std::string long_comment = std::string(1, '#').append(254, 'x');  // 255 characters
  // "put" and 63 bytes make 64 tokens, the most a line may have.
  std::string put_63_bytes = "put";
  for (int i = 0; i < 63; ++i) put_63_bytes += " 20";
  // The service number replaces whatever a line gives for AH: AX=0x1234 with AL=0x7F under service
  // 0x24 arrives as 247F, and AH=5 with AL=-128 as 2480. Negative values wrap to the register's
  // width, so BP=-1 shows as FFFF. The dumps reach one byte beyond what `set` wrote, on both sides
  // at 99 and below it at 32766, to show that the neighbours stayed 0.
  drive_.write("KELCALL.TXT",
               "# registers by name; not named, 0\n"
               "call 17\n"
               "  call\t36 AL=1 BH=2 BL=3 CH=4 CL=5 DH=6 DL=7 SI=8 DI=9 BP=-1 ES=0x0B # trailing\n"
               "CALL 0x24 ax=0x1234 AL=0x7f BX=-32768 CX=65535 dx=0X00ff\n"
               "call 36 AH=5 AL=-128\n"
               "\n" +
                   long_comment +
                   "\n"
                   "set 100 de ad BE ef\n"
                   "set 32767 5\n"
                   "dump 99 6\n"
                   "dump 32766 2\n"
                   "dump 0 0\n"
                   "call 22 SI=@5 CX=6\n"
                   "call 22 SI=0 CX=6\n"
                   "call 22 SI=@32767 CX=6\n"
                   "call 22 SI=0 CX=6\n"
                   "peek 0x40 0x49 1\n"
                   "peek 0 0xFFFF 2\n"
                   "peek 0 0 1\n"
                   "peek 0xFFFF 0x10 1\n"
                   "put 1F 45 4B 41 42\n" +
                   put_63_bytes +
                   "\n"
                   "call 23 SI=11 CL=5\n"
                   "call 23 SI=12 CL=5\n"
                   "call 18 AL=0\n"
                   "key\n"
                   "key\n"
                   "call 36");  // no line end after the last line
  ASSERT_EQ(drive_.run(kEga, kTakeShotAndKey), 0) << drive_.read("stderr");
  const std::string out = drive_.read("KELCALL.OUT");
  const std::string ds = data_segment(out);
  ASSERT_EQ(ds.size(), 4u) << out;
  // Service 22 with CX=6 returns the value set before, so each offset shows in the line after the
  // one that passed it: SI=@5 returns 0, and the next call returns the offset of byte 5.
  const unsigned k5 = buffer_offset(5), k32767 = buffer_offset(32767);
  // What memory holds there is not known beforehand, so the bytes are taken from the output and
  // only their relations are checked.
  const std::vector<unsigned> low = peeked(out, "peek 0000:FFFF:");
  const std::vector<unsigned> zero = peeked(out, "peek 0000:0000:");
  ASSERT_EQ(low.size(), 2u) << out;
  ASSERT_EQ(zero.size(), 1u) << out;
  // Two bytes from offset FFFF wrap within the segment, so the second must equal the byte at
  // 0000:0000.
  char wrapped[64];
  std::snprintf(wrapped, sizeof wrapped, "peek 0000:FFFF: %02X %02X\r\n", low[0], zero[0]);
  char zero_line[64];
  std::snprintf(zero_line, sizeof zero_line, "peek 0000:0000: %02X\r\n", zero[0]);
  // FFFF:0010 is FFFF0 + 10 = 100000, one past the first MiB, and must show the byte at address 0.
  char past_1_mib[64];
  std::snprintf(past_1_mib, sizeof past_1_mib, "peek FFFF:0010: %02X\r\n", zero[0]);
  const std::string want =
      call_line(17, {.ax = 0x1100, .bx = 0x000D}, ds) +
      call_line(36,
                {.ax = 0x2401,
                 .bx = 0x0203,
                 .cx = 0x0405,
                 .dx = 0x0607,
                 .si = 8,
                 .di = 9,
                 .bp = 0xFFFF,
                 .es = 0x0B},
                ds) +
      call_line(36, {.ax = 0x247F, .bx = 0x8000, .cx = 0xFFFF, .dx = 0x00FF}, ds) +
      call_line(36, {.ax = 0x2480}, ds) +
      "dump 99: 00 DE AD BE EF 00\r\n"
      "dump 32766: 00 05\r\n"
      "dump 0:\r\n" +
      call_line(22, {.ax = 0x1600, .cx = 6, .si = 0}, ds) +
      call_line(22, {.ax = 0x1600, .cx = 6, .si = k5}, ds) +
      call_line(22, {.ax = 0x1600, .cx = 6, .si = 0}, ds) +
      call_line(22, {.ax = 0x1600, .cx = 6, .si = k32767}, ds) + "peek 0040:0049: 0D\r\n" +
      wrapped + zero_line + past_1_mib +
      // Service 23 reads back the letters the text channel drew.
      call_line(23, {.ax = 0x1741, .cx = 5, .si = 11}, ds) +
      call_line(23, {.ax = 0x1742, .cx = 5, .si = 12}, ds) + call_line(18, {.ax = 0x1200}, ds) +
      "key 97\r\nkey 13\r\n" + call_line(36, {.ax = 0x2400}, ds);
  // The whole output is compared, so this also checks that `set`, `put`, comments and blank lines
  // write nothing.
  EXPECT_EQ(out, want);
}

// `ticks` waits on the virtual clock: the BIOS tick count has moved on by
// exactly that many ticks, and the run ends.
TEST_F(KelcallByKelEm, TicksWaitsForTheTimer) {
  // 003F:007C and 0040:006C are the same address, 3F0 + 7C = 400 + 6C = 46C, so the second peek
  // reads the same tick count through another segment.
  drive_.write("KELCALL.TXT",
               "peek 0x40 0x6C 4\nticks 18\npeek 0x3F 0x7C 4\nticks 0\npeek 0x40 0x6C 4\n"
               "ticks 91\npeek 0x40 0x6C 4\n");
  ASSERT_EQ(drive_.run(kEga, ""), 0) << drive_.read("stderr");
  const std::string out = drive_.read("KELCALL.OUT");
  std::vector<unsigned> counts;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    // The address has a colon of its own, so the bytes start after the last one.
    const size_t colon = line.rfind(':');
    std::istringstream bytes(line.substr(colon + 1));
    // The count is stored low byte first: 12 34 00 00 is 0x3412. The CR left at the end of the
    // line is skipped as white space.
    unsigned count = 0, shift = 0;
    for (std::string b; bytes >> b; shift += 8)
      count |= unsigned(std::stoul(b, nullptr, 16)) << shift;
    counts.push_back(count);
  }
  // One count for each peek; `ticks` writes no line.
  ASSERT_EQ(counts.size(), 4u) << out;
  EXPECT_EQ(counts[1] - counts[0], 18u) << out;
  EXPECT_EQ(counts[2], counts[1]) << out;
  EXPECT_EQ(counts[3] - counts[2], 91u) << out;
}

struct Refused {
  const char* name;
  std::string line;
  std::string reason;
};

// Several cases lie one step beyond a limit that EveryLineKindWritesWhatItSaw accepts. The
// buffer's last byte is 32767: `set 32767` with two bytes and `dump 32760 9` both reach 32768. A
// start of 32768 is refused even for a length of 0, while `dump 0 0` is accepted.
const Refused kRefused[] = {
    {"unknown_command", "jump 3", "unknown command: jump"},
    {"bad_register", "call 36 XX=1", "bad register: XX"},
    {"ds_is_kelcalls_own", "call 36 DS=1", "bad register: DS"},
    {"register_without_a_value", "call 36 AX", "bad register: AX"},
    {"empty_value", "call 36 AX=", "bad number"},
    {"bad_number", "call 36 AX=12z", "bad number: 12z"},
    {"hexadecimal_without_digits", "call 36 AX=0x", "bad number: 0x"},
    {"byte_above_255", "call 36 AL=256", "number out of range: 256"},
    {"word_above_ffff", "call 36 BX=0x10000", "number out of range: 0x10000"},
    {"byte_below_minus_128", "call 36 AL=-129", "number out of range: -129"},
    {"service_above_255", "call 256", "number out of range: 256"},
    {"bad_service", "call two", "bad number: two"},
    {"at_past_the_buffer", "call 36 SI=@32768", "outside the buffer: @32768"},
    {"at_in_a_byte_register", "call 36 AL=@0", "number out of range: @0"},
    {"set_past_the_buffer", "set 32767 01 02", "outside the buffer: 32767"},
    {"set_at_minus_1", "set -1 01", "outside the buffer: -1"},
    {"dump_past_the_buffer", "dump 32760 9", "outside the buffer: 32760"},
    {"dump_from_32768", "dump 32768 0", "outside the buffer: 32768"},
    {"dump_more_than_256", "dump 0 257", "more than 256 bytes: 257"},
    {"peek_more_than_256", "peek 0 0 257", "more than 256 bytes: 257"},
    {"peek_bad_segment", "peek 0xG 0 1", "bad number: 0xG"},
    {"bad_byte", "put 1G", "bad byte: 1G"},
    {"three_digit_byte", "set 0 123", "bad byte: 123"},
    {"ticks_above_65535", "ticks 65536", "number out of range: 65536"},
    {"missing_argument", "dump 5", "missing argument: dump"},
    {"put_without_bytes", "put", "missing argument: put"},
    {"too_many_arguments", "key 1", "too many arguments: key"},
    {"too_many_tokens",
     "put" +
         [] {
           // 65 tokens in 3 + 64 * 3 = 195 characters, short enough that the token limit refuses
           // the line and not the length limit.
           std::string s;
           for (int i = 0; i < 64; ++i) s += " 00";
           return s;
         }(),
     "more than 64 tokens"},
    {"line_too_long", std::string(1, '#').append(255, 'x'), "line longer than 255 characters"},
    {"not_ascii", "call 36 \xE9", "not printable ASCII"},
    {"not_ascii_in_a_comment", "# caf\xE9", "not printable ASCII"},
};

// The base fixture takes no parameter, so the parameter interface is added beside it.
class KelcallRefusal : public KelcallByKelEm, public ::testing::WithParamInterface<Refused> {};

// The lines before stay, the reason ends the output, and nothing after the
// refused line runs.
TEST_P(KelcallRefusal, EndsTheOutputWithTheReason) {
  const Refused& c = GetParam();
  drive_.write("KELCALL.TXT", "call 36\r\n" + c.line + "\r\nput 41\ncall 36\n");
  // kel_em itself still ends with 0 when its client refuses a line; kelcall's own code is checked
  // through KelcallStatus.
  ASSERT_EQ(drive_.run(kEga, ""), 0) << drive_.read("stderr");
  const std::string out = drive_.read("KELCALL.OUT");
  EXPECT_EQ(
      out, call_line(36, {.ax = 0x2400}, data_segment(out)) + "error line 2: " + c.reason + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Lines, KelcallRefusal, ::testing::ValuesIn(kRefused),
                         test_support::CaseName());

// kelcall's return code, from a client of the in-process host that starts it
// with DOS EXEC, with the files it names.
class KelcallStatus : public host_test::HostRig {
 protected:
  // The copy gets the name that run_kelcall passes to EXEC.
  KelcallStatus() { fs::copy_file(test_programs::program(KELCALL_PATH), dir_ / "KELCALL.EXE"); }

  int run_kelcall(const std::vector<std::string>& environment) {
    // No test expects -1, so a client that never got as far as EXEC cannot pass for a kelcall that
    // returned.
    int code = -1;
    // The client has to be set before run() starts it. It returns 0 whatever kelcall returned,
    // which keeps the host's status, checked below, apart from kelcall's code.
    client([&] {
      code = test_support::exec_program("KELCALL.EXE");
      return 0;
    });
    EXPECT_EQ(run({}, environment), 0) << err_;
    return code;
  }
};

TEST_F(KelcallStatus, EndsWith0AfterTheLastLine) {
  write_file("KELCALL.TXT", "call 36\n");
  EXPECT_EQ(run_kelcall({}), 0);
  // 36 is 0x24, the high byte of AX.
  EXPECT_EQ(test_support::read_file(dir_ / "KELCALL.OUT").substr(0, 8), "36 AX=24");
}

TEST_F(KelcallStatus, EndsWith1AfterALineItCannotTake) {
  write_file("KELCALL.TXT", "call 36\nnone\ncall 36\n");
  EXPECT_EQ(run_kelcall({}), 1);
  EXPECT_NE(
      test_support::read_file(dir_ / "KELCALL.OUT").find("error line 2: unknown command: none\r\n"),
      std::string::npos);
}

TEST_F(KelcallStatus, EndsWith2WithoutItsInputFile) {
  EXPECT_EQ(run_kelcall({"KELCALL_FILE=missing.txt"}), 2);
  EXPECT_EQ(test_support::read_file(dir_ / "KELCALL.OUT"),
            "error line 0: the input file cannot be read\r\n");
}

TEST_F(KelcallStatus, ReadsAndWritesTheFilesTheVariablesName) {
  write_file("in.txt", "dump 0 1\n");
  // No KELCALL.TXT is written here, so the dump can only come from in.txt.
  EXPECT_EQ(run_kelcall({"KELCALL_FILE=in.txt", "KELCALL_OUT=out.txt"}), 0);
  EXPECT_EQ(test_support::read_file(dir_ / "out.txt"), "dump 0: 00\r\n");
  EXPECT_FALSE(fs::exists(dir_ / "KELCALL.OUT"));
}

// An output file DOS cannot create (its directory does not exist) is said
// on the console, and nothing runs.
TEST_F(KelcallStatus, EndsWith3WhenTheOutputCannotBeCreated) {
  write_file("KELCALL.TXT", "put 41\n");
  EXPECT_EQ(run_kelcall({"KELCALL_OUT=nowhere\\out.txt"}), 3);
  // With no output file to hold it, the reason is looked for in the console text.
  EXPECT_NE(out_.find("kelcall: DOS cannot create"), std::string::npos) << out_;
}

}  // namespace
}  // namespace client_test
