// The return to the catalogue, on a machine of this process: a host that
// EXECs its client CAT.EXE, a client that EXECs an activity ACT.EXE (or a
// program that is not there) on a key, as the catalogue does on Enter, and
// leaves on another. Each program says on the console that it started, so
// the console's text is the story of the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "front/runner/runner.h"
#include "sys/machine.h"
#include "sys/program.h"
#include "tests/support/dos_exec.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

void put(char c) {
  sys::Regs r;
  r.ah() = 0x02;
  r.dl() = uint8_t(c);
  sys::int86(0x21, r);
}

char read_key() {
  sys::Regs r;
  r.ah() = 0x08;
  sys::int86(0x21, r);
  return char(r.al());
}

struct Scratch {
  uint8_t bytes[16] = {};
};

// H, then its client; its return code says whether the client could start.
int host_main() {
  put('H');
  return test_support::exec_program("CAT.EXE", sys::program_paragraphs()) < 0 ? 40 : 0;
}
SYS_DEFINE_PROGRAM(kHost, "host", &host_main, Scratch);

constexpr uint16_t kPspOnly = 0x10;

// C, then a key: a starts the activity, m a program that is not there (and
// E, and a key, as the catalogue's error report), q leaves; any other key
// is no choice.
int catalogue_main() {
  put('C');
  for (;;) {
    const char c = read_key();
    if (c == 'a') return test_support::exec_program("ACT.EXE", kPspOnly);
    if (c == 'm') {
      if (test_support::exec_program("MISSING.EXE", kPspOnly) < 0) put('E');
      read_key();
      return 2;
    }
    if (c == 'q') return 0;
  }
}

// A, then a key: t keeps the machine without ever waiting for input (dots
// on the console, whose writes let the machine's watchdog in), any other
// key ends it.
int activity_main() {
  put('A');
  if (read_key() != 't') return 0;
  for (;;) put('.');
}

class ReturnToCatalogue : public ::testing::Test {
 protected:
  ReturnToCatalogue() {
    env_["KEL_EM_DRIVE"] = dir_.string();
    // EXEC looks for the file on the drive before the linked-in program
    // runs in its place.
    for (const char* name : {"CAT.EXE", "ACT.EXE"}) std::ofstream(dir_ / name) << "linked in";
  }

  int run(const std::string& script) {
    std::ofstream(dir_ / "script.txt") << script;
    env_["KEL_EM_SCRIPT"] = (dir_ / "script.txt").string();
    front::RunObserver observer;
    told_.clear();
    observer.told = [this](const std::string& text) { told_.push_back(text); };
    std::ostringstream out, err;
    const int status = front::run_machine(
        {&kHost, "HOST.EXE"}, {}, {},
        [this](const char* name) -> const char* {
          const auto it = env_.find(name);
          return it == env_.end() ? nullptr : it->second.c_str();
        },
        out, err, {{"CAT.EXE", nullptr, catalogue_main}, {"ACT.EXE", nullptr, activity_main}},
        observer);
    out_ = out.str();
    err_ = err.str();
    return status;
  }

  test_support::TempDir temp_{"return_to_catalogue"};
  const fs::path dir_ = temp_.path();
  std::map<std::string, std::string> env_;
  std::string out_, err_;
  std::vector<std::string> told_;
};

// Two activities and then the catalogue left: the host starts again after
// each activity when the setting is on, from whichever of its places, and
// the run ends with the first activity when it is off, as it is headless
// unless set; a script's line wins over the environment and the file.
TEST_F(ReturnToCatalogue, TheHostStartsAgainAfterEachActivityWhenItIsOn) {
  const std::string walk = "type a\ntype x\ntype a\ntype x\ntype q\n";
  std::ofstream(dir_ / "on.conf") << "[machine]\nreturn_to_catalogue = On\n";
  struct Case {
    const char* what;
    std::string script;
    std::map<std::string, std::string> env;
    std::string story;
  };
  const std::vector<Case> cases = {
      {"headless, unset", walk, {}, "HCA"},
      {"the environment's on", walk, {{"KEL_EM_RETURN_TO_CATALOGUE", "ON"}}, "HCAHCAHC"},
      {"the environment's off", walk, {{"KEL_EM_RETURN_TO_CATALOGUE", "off"}}, "HCA"},
      {"the file's on", walk, {{"KEL_EM_CONFIG", (dir_ / "on.conf").string()}}, "HCAHCAHC"},
      {"the script's on", "set return_to_catalogue on\n" + walk, {}, "HCAHCAHC"},
      {"the script's off wins",
       walk + "set return_to_catalogue off\n",
       {{"KEL_EM_RETURN_TO_CATALOGUE", "on"}, {"KEL_EM_CONFIG", (dir_ / "on.conf").string()}},
       "HCA"},
  };
  for (const Case& c : cases) {
    for (const auto& [k, v] : c.env) env_[k] = v;
    EXPECT_EQ(run(c.script), 0) << c.what << ": " << err_;
    EXPECT_EQ(out_, c.story) << c.what;
    for (const auto& [k, v] : c.env) env_.erase(k);
  }
}

// A start that ends without an activity ended is the last: the catalogue
// left at once, the client that could not start, an activity whose input
// ran out or that kept the machine past the timeout.
TEST_F(ReturnToCatalogue, NoActivityEndedOrARunThatEndedBadlyIsTheLastStart) {
  env_["KEL_EM_RETURN_TO_CATALOGUE"] = "on";
  struct Case {
    const char* what;
    std::string script;
    int status;
    std::string story;
  };
  const std::vector<Case> cases = {
      {"the catalogue left", "type q\ntype a\ntype x\n", 0, "HC"},
      {"input ran out in the activity", "type a\n", 3, "HCA"},
      {"input ran out in the catalogue that came back", "type a\ntype x\n", 3, "HCAHC"},
      {"past the timeout in the activity", "type a\ntype t\ntype q\n", 6, "HCA"},
  };
  env_["KEL_EM_TIMEOUT"] = "1";
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.script), c.status) << c.what << ": " << err_;
    std::string story = out_;
    std::erase(story, '.');
    EXPECT_EQ(story, c.story) << c.what;
  }
  fs::remove(dir_ / "CAT.EXE");
  EXPECT_EQ(run("type a\ntype x\n"), 40) << err_;
  EXPECT_EQ(out_, "H") << "the host's own EXEC failed";
}

// An activity that is not on the drive: the front end is told which file
// was looked for where, and the key after the client's report brings the
// client back; input that runs out there is input, not the missing file.
TEST_F(ReturnToCatalogue, AMissingActivityIsToldAndTheNextKeyBringsTheCatalogueBack) {
  env_["KEL_EM_RETURN_TO_CATALOGUE"] = "on";
  EXPECT_EQ(run("type m\ntype k\ntype a\ntype x\ntype q\n"), 0) << err_;
  EXPECT_EQ(out_, "HCEHCAHC");
  const std::string text = "the program MISSING.EXE was not found in " + dir_.string() + ";";
  ASSERT_EQ(told_.size(), 1u);
  EXPECT_EQ(told_[0].rfind(text, 0), 0u) << told_[0];
  EXPECT_NE(err_.find("kel_em: " + text), std::string::npos) << err_;

  EXPECT_EQ(run("type m\ntype k\n"), 3) << err_;
  EXPECT_EQ(out_, "HCEHC");
}

TEST_F(ReturnToCatalogue, ABadValueIsRefusedWhereverItIsGiven) {
  env_["KEL_EM_RETURN_TO_CATALOGUE"] = "yes";
  EXPECT_EQ(run("type q\n"), 2);
  EXPECT_EQ(err_, "kel_em: KEL_EM_RETURN_TO_CATALOGUE=yes: use on or off\n");
  env_.erase("KEL_EM_RETURN_TO_CATALOGUE");
  std::ofstream(dir_ / "bad.conf") << "[machine]\n\nreturn_to_catalogue = sometimes\n";
  env_["KEL_EM_CONFIG"] = (dir_ / "bad.conf").string();
  EXPECT_EQ(run("type q\n"), 2);
  EXPECT_EQ(err_, "kel_em: " + (dir_ / "bad.conf").string() +
                      " line 3: return_to_catalogue = sometimes: use on or off\n");
  env_.erase("KEL_EM_CONFIG");
  EXPECT_EQ(run("type q\nset return_to_catalogue maybe\n"), 2);
  EXPECT_EQ(err_, "kel_em: " + (dir_ / "script.txt").string() +
                      ": line 2: set return_to_catalogue maybe: use on or off\n");
  EXPECT_EQ(out_, "");
}

}  // namespace
