// DOS programs that another toolchain built, run by kel_em on its processor
// as the first program (KEL_EM_HOST): an 8086 .COM file of Debian's dev86
// bcc, with its own C library (tests/pc/bcc/bccprobe.c).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "front/runner/runner.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A linked-in host that run_machine must be given; KEL_EM_HOST names the program to run in its
// place. It returns 0 too but prints nothing, so the status alone could not tell the two apart and
// the comparison of the output does.
int no_builtin_host() {
  return 0;
}
struct NoData {
  uint8_t unused = 0;
};
SYS_DEFINE_PROGRAM(kNoBuiltinHost, "unused", &no_builtin_host, NoData);

TEST(ForeignPrograms, AnEightySixProgramOfBccComputesAndWritesItsFile) {
  const fs::path program = fs::path(CPU_TEST_PROGRAM_DIR) / "BCCPROBE.COM";
  if (!fs::exists(program)) GTEST_SKIP() << "bcc is not installed";
  const test_support::TempDir temp("foreign");
  const fs::path& dir = temp.path();
  const std::map<std::string, std::string> env = {{"KEL_EM_DRIVE", dir.string()},
                                                  {"KEL_EM_HOST", program.string()}};
  std::ostringstream out, err;
  const int status = front::run_machine(
      {&kNoBuiltinHost, "KEL_EM.EXE"}, {}, {},
      [&](const char* name) -> const char* {
        // The pointer goes into env's own strings, so env must outlive the run; an unset name
        // gives null.
        const auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
      },
      out, err);
  EXPECT_EQ(status, 0) << "results wrong: " << status << "\n" << out.str() << err.str();
  // Several values need more than 16 bits, such as 12! = 479001600, which is also 1234 * 388169 +
  // 1054, the quotient and remainder below.
  EXPECT_EQ(out.str(),
            "fib15=610\nsquares=332833500\nfactorial12=479001600\nquotient=388169\n"
            "remainder=1054\nunsigned=13335\nnegative=-3\nfile=0\n");
  std::ifstream written(dir / "bccprobe.txt");
  std::string text;
  // getline drops the newline but would keep a carriage return before it, and the comparison would
  // then fail.
  std::getline(written, text);
  EXPECT_EQ(text, "1234 soleil");
}

}  // namespace
