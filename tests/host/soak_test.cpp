// The soak: one client makes random service calls on all 256 codes, MO5
// text through service 35, the DOS text channel and the BIOS, keys and
// mouse moves, all from one fixed seed, in one run of the host. Every call
// keeps the registers that are not its results; every 10000 calls, and at
// the end, the picture shows the planes; service 29 leaves the interrupt
// table as it was. In the sanitizer build the client's buffers and the
// video memory outside the picture are guarded too (guard_areas.h), and the
// leak checker runs at the end.
//
// A million calls and writes on the VGA, 200000 on each other adapter;
// KEL_SOAK_CALLS sets another count for every adapter, to soak longer.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "api/host_services.h"
#include "pc/devices/printer.h"
#include "pc/devices/printer_fault.h"
#include "service_storm.h"
#include "tests/support/case_name.h"
#include "tests/support/screen_rig.h"

namespace host_test {
namespace {

constexpr uint64_t kPictureEvery = 10000;

uint64_t soak_calls(uint64_t calls) {
  const char* set = std::getenv("KEL_SOAK_CALLS");
  return set != nullptr ? std::strtoull(set, nullptr, 10) : calls;
}

class SoakTest : public ScreenRig {
 protected:
  SoakTest() {
    before_ = [](pc::Machine& m) {
      // Nothing ends the run when the client polls for keys that do not
      // come; the printer prints the first hard copies, then fails at once.
      m.set_idle_hook([](pc::IdleReason) {});
      m.printer(0).attach(std::make_unique<NoPaper>());
      m.printer(0).set_fault({pc::PrinterFault::kError, 20000});
    };
    after_ = [](pc::Machine& m) { lift_guards(m); };
  }

  void soak(const AdapterSetup& setup, uint64_t calls) {
    run_client(setup, [&](pc::Machine& m) {
      ServiceStorm storm(m);
      SeededBytes bytes(20261224);
      ASSERT_EQ(storm.begin(api::kEnterGraphicsWithDosHook), "");
      uint64_t next_picture = kPictureEvery;
      while (storm.calls() < calls) {
        const std::string problem = storm.step(bytes, Mix::kAll);
        ASSERT_EQ(problem, "") << "after " << storm.calls() << " calls";
        if (storm.calls() >= next_picture) {
          ASSERT_EQ(storm.check_picture(), "") << "after " << storm.calls() << " calls";
          next_picture += kPictureEvery;
        }
      }
      ASSERT_EQ(storm.finish(), "");
    });
  }
};

TEST_F(SoakTest, AMillionRandomCallsOnTheVga) {
  soak(kVga, soak_calls(1000000));
}

class SoakOnEveryAdapterTest : public SoakTest,
                               public ::testing::WithParamInterface<AdapterSetup> {};

TEST_P(SoakOnEveryAdapterTest, RandomCallsKeepThePlanesAndThePictureTogether) {
  soak(GetParam(), soak_calls(200000));
}

INSTANTIATE_TEST_SUITE_P(Adapters, SoakOnEveryAdapterTest,
                         ::testing::Values(kEga, kCga, kVgaAsCga, kHercules),
                         test_support::CaseName());

}  // namespace
}  // namespace host_test
