// INT 61h belongs to the host only while its client runs: the vector goes
// back to its previous owner however the client ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "host_texts.h"
#include "sys/machine.h"
#include "tests/support/host_rig.h"

namespace host_test {
namespace {

constexpr uint8_t kNowhereVector = 0xF1;

class Int61RestoreTest : public HostRig {
 protected:
  Int61RestoreTest() {
    before_ = [this](pc::Machine& m) {
      previous_ = m.add_routine("previous INT 61h", [](sys::Regs&) {});
      m.set_vector(0x61, previous_);
      m.set_vector(kNowhereVector, sys::FarPtr{0x0000, 0x0000});
    };
    after_ = [this](pc::Machine& m) { after_run_ = m.vector(0x61); };
  }

  sys::FarPtr previous_;
  sys::FarPtr after_run_;
};

struct ClientEnding {
  const char* what;
  std::function<int()> end;
  int status;  // kel_em's: a machine fault that ends the client is one of the run
};

TEST_F(Int61RestoreTest, VectorGoesBackHoweverTheInProcessClientEnds) {
  const ClientEnding endings[] = {
      {"returns 0", [] { return 0; }, host::kExitClientRan},
      {"returns 200", [] { return 200; }, host::kExitClientRan},
      {"ends with function 4Ch",
       [] {
         sys::Regs r;
         r.ax = 0x4C03;
         sys::int86(0x21, r);
         return 0;
       },
       host::kExitClientRan},
      {"issues an interrupt that leads nowhere",
       [] {
         sys::Regs r;
         sys::int86(kNowhereVector, r);
         return 0;
       },
       255},
  };
  for (const ClientEnding& e : endings) {
    SCOPED_TRACE(e.what);
    sys::FarPtr during;
    uint8_t adapter = 0;
    client([&] {
      during = sys::vector_of(0x61);
      sys::Regs r;
      r.ah() = 17;
      sys::int86(0x61, r);
      adapter = r.bl();
      return e.end();
    });
    EXPECT_EQ(run(), e.status) << err_;
    EXPECT_FALSE(during == previous_);
    EXPECT_EQ(adapter, 13);  // the dispatcher answered on the vga machine
    EXPECT_TRUE(after_run_ == previous_);
    EXPECT_EQ(out_, as_console(banner_text()));
  }
  EXPECT_NE(err_.find("machine fault"), std::string::npos) << err_;
}

TEST_F(Int61RestoreTest, VectorGoesBackWhenTheClientCannotStart) {
  script("key Enter\n");
  EXPECT_EQ(run(), host::kExitClientNotStarted) << err_;
  EXPECT_TRUE(after_run_ == previous_);
}

// The real client program, a child process linked to the machine.
TEST_F(Int61RestoreTest, ChildClientGetsItsTailAndTheAdapter) {
  fs::copy_file(TEST_CLIENT_PATH, dir_ / "kel.BAB");
  EXPECT_EQ(run({"/NM", "/Q"}), host::kExitClientRan) << err_;
  EXPECT_EQ(out_,
            as_console(banner_text()) + "tail 7 \" /NM /Q\" CR; service 17 BL 13, others kept\n");
  EXPECT_TRUE(after_run_ == previous_);
}

// A client killed by a signal did not run as a client that ends: the run
// says so on standard error and ends with a status of its own.
TEST_F(Int61RestoreTest, VectorGoesBackWhenTheChildClientDies) {
  fs::copy_file(TEST_CLIENT_PATH, dir_ / "kel.BAB");
  EXPECT_EQ(run({}, {"TEST_CLIENT=abort"}), 5) << err_;
  EXPECT_NE(err_.find("kel.BAB was killed by signal 6"), std::string::npos) << err_;
  EXPECT_EQ(out_, as_console(banner_text()));
  EXPECT_TRUE(after_run_ == previous_);
}

// A client that ends with a vector still leading into it leaves a machine
// that faults at that vector's next use: the run ends with 255, and says
// which vector and which program.
TEST_F(Int61RestoreTest, AVectorLeftIntoAnEndedClientIsAMachineFault) {
  fs::copy_file(TEST_CLIENT_PATH, dir_ / "kel.BAB");
  EXPECT_EQ(run({}, {"TEST_CLIENT=leave-tick-hook"}), 255) << err_;
  EXPECT_NE(err_.find("machine fault: INT 1Ch still leads into kel.BAB, which has ended"),
            std::string::npos)
      << err_;
}

}  // namespace
}  // namespace host_test
