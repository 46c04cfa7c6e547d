// Clients that make the host recurse: each ends at the machine's bound on
// nesting as a machine fault naming the vector, and kel_em ends with status
// 255, whatever the host's far data holds (kel_em died of SIGSEGV).
#include <gtest/gtest.h>

#include <string>

#include "tests/support/host_record.h"
#include "tests/support/host_rig.h"
#include "tests/support/screen_rig.h"

namespace host_test {
namespace {

constexpr int kMachineFault = 255;

// A hook of INT 10h that does not chain: it issues INT 10h again.
SYS_INTERRUPT_HANDLER(video_again) {
  sys::int86(0x10, frame);
}

class RecursionTest : public HostRig {
 protected:
  // Runs the client; the run's status.
  int run_client(std::function<void(pc::Machine&)> body) {
    client([this, body] {
      body(machine());
      return 0;
    });
    return run();
  }
  void expect_fault_of(const char* vector) {
    EXPECT_NE(err_.find(std::string("machine fault: ") + vector +
                        " nests calls deeper than 64: a handler that calls itself"),
              std::string::npos)
        << err_;
  }
};

// The host's own INT 10h hook calls the one it found, the client's, which
// calls the host's again.
TEST_F(RecursionTest, AVideoHookThatCallsItselfThroughTheHost) {
  EXPECT_EQ(run_client([](pc::Machine& m) {
              m.set_vector(0x10, sys::entry_address(&video_again));
              enter_graphics();
              sys::Regs r;
              r.ah() = 0x0F;
              sys::int86(0x10, r);
            }),
            kMachineFault);
  expect_fault_of("INT 10h");
}

// The graphics-mode flag cleared in the host's far data, as a client can
// write it: the host then takes its own hooks for the BIOS and the mouse
// driver (the first to recurse is the mouse's, as text output hides the
// pointer).
TEST_F(RecursionTest, AHostWhoseGraphicsFlagAClientCleared) {
  EXPECT_EQ(run_client([](pc::Machine& m) {
              enter_graphics();
              host_record_to_change(m).shell.graphics_active = 0x00;
              sys::Regs r;
              r.al() = 'A';
              call_service(35, r);  // MO5 text, which moves the BIOS cursor
            }),
            kMachineFault);
  expect_fault_of("INT 33h");
}

}  // namespace
}  // namespace host_test
