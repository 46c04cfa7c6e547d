// Calls that once reached video memory outside the MO5 picture, made with
// the guards of guard_areas.h armed: in the sanitizer build AddressSanitizer
// reports any read or write there, which ends the test (elsewhere the guards
// do nothing, and the tests check the picture only).
#include <gtest/gtest.h>

#include <cstdint>

#include "guard_areas.h"
#include "sys/program.h"
#include "tests/support/case_name.h"
#include "tests/support/host_record.h"
#include "tests/support/screen_rig.h"

namespace host_test {
namespace {

class GuardedCallTest : public ScreenRig, public ::testing::WithParamInterface<AdapterSetup> {
 protected:
  GuardedCallTest() {
    after_ = [](pc::Machine& m) { lift_guards(m); };
  }
};

// A smooth scroll of the whole screen moves the lines up one at a time,
// bank by bank: the line below the last row, which lies past the CGA's
// banks and below the Hercules picture, is never read.
TEST_P(GuardedCallTest, ASmoothScrollReadsNoLineBelowTheScreen) {
  run_client(GetParam(), [&](pc::Machine& m) {
    enter_graphics();
    const host::HostData& h = host_record(m);
    GuardAreas guards(m, h, uint16_t(sys::psp_segment() + 0x10));
    guards.arm();
    guards.after_call(true);
    // Smooth scrolling, the cursor to row 24, a letter and a line feed there.
    const uint8_t text[] = {0x1B, 0x79, 0x1F, 0x58, 0x41, 'A', 0x0A};
    for (const uint8_t c : text) {
      sys::Regs r;
      r.al() = c;
      call_service(35, r);
    }
    EXPECT_EQ(h.screen.cursor_row, 24);
    EXPECT_EQ(picture_mismatch(guards.picture(), h), "");
  });
}

INSTANTIATE_TEST_SUITE_P(Adapters, GuardedCallTest,
                         ::testing::Values(kCga, kVgaAsCga, kEga, kHercules),
                         test_support::CaseName());

}  // namespace
}  // namespace host_test
