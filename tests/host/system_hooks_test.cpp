// The print-screen and timer-tick hooks: Print Screen reaches the hard copy
// of the MO5 screen, in double size with the right Shift key; the timer tick
// still reaches the handler the hook replaced.
#include <gtest/gtest.h>

#include <string>

#include "interrupt_recorder.h"
#include "pc/core/bios_data_area.h"
#include "pc/input/key_codes.h"
#include "pc/input/keyboard.h"
#include "regs_match.h"
#include "tests/support/case_name.h"
#include "tests/support/screen_rig.h"

namespace host_test {
namespace {

using test_support::PrintTo;

// What the hard copy's size option holds before a print: neither 0 nor 1.
constexpr uint8_t kUnprinted = 0xEE;

struct PrintKey {
  const char* name;
  uint8_t shifts;       // held with the Print Screen key
  uint8_t double_size;  // what the hard copy gets
};

class PrintScreenKey : public ScreenRig, public ::testing::WithParamInterface<PrintKey> {};

// The key on the machine's keyboard, taken by the BIOS keyboard interrupt,
// which calls INT 5.
TEST_P(PrintScreenKey, ReachesTheHardCopyWithTheRightShiftAsDoubleSize) {
  const PrintKey& k = GetParam();
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics();
    host_record_to_change(m).printer.double_size = kUnprinted;
    m.keyboard().tap(pc::key::kPrintScreen, k.shifts);
    wait_tick();
    EXPECT_EQ(host_record(m).printer.double_size, k.double_size);
    EXPECT_EQ(bios_keys_waiting(), 0) << "Print Screen is no key for the client";
  });
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PrintScreenKey,
    ::testing::Values(PrintKey{"alone", 0, 0}, PrintKey{"right_shift", pc::bda::kRightShiftDown, 1},
                      PrintKey{"left_shift", pc::bda::kLeftShiftDown, 0},
                      PrintKey{"both_shifts", pc::bda::kRightShiftDown | pc::bda::kLeftShiftDown,
                               1}),
    test_support::CaseName());

struct ScriptedKey {
  const char* name;
  const char* key;
  uint8_t double_size;
};

class PrintScreenInAScript : public ScreenRig, public ::testing::WithParamInterface<ScriptedKey> {};

// The client waits on service 25 until the hard copy has run; the script
// presses the key once the client waits.
TEST_P(PrintScreenInAScript, ReachesTheHardCopy) {
  const ScriptedKey& k = GetParam();
  script(std::string("sync\nkey ") + k.key + "\n");
  run_client(kVga, [&](pc::Machine& m) {
    enter_graphics();
    host_record_to_change(m).printer.double_size = kUnprinted;
    while (host_record(m).printer.double_size == kUnprinted) call_service(25);
    EXPECT_EQ(host_record(m).printer.double_size, k.double_size);
  });
}

INSTANTIATE_TEST_SUITE_P(Keys, PrintScreenInAScript,
                         ::testing::Values(ScriptedKey{"PrtSc", "PrtSc", 0},
                                           ScriptedKey{"RShift_PrtSc", "RShift+PrtSc", 1}),
                         test_support::CaseName());

class PrintScreenHook : public ScreenRig {};

// Any INT 5 runs the hard copy, reading the shift state from the BIOS, and
// leaves every register as the caller set it.
TEST_F(PrintScreenHook, AnInt5ReadsTheShiftStateAndKeepsTheRegisters) {
  run_client(kCga, [&](pc::Machine& m) {
    enter_graphics();
    for (const uint8_t shifts : {uint8_t(pc::bda::kRightShiftDown), uint8_t(0)}) {
      host_record_to_change(m).printer.double_size = kUnprinted;
      sys::poke8(sys::far_ptr(0x0040, 0x0017), shifts);
      const sys::Regs caller =
          distinctive_registers(0x02, 0x34, sys::kInterruptFlag | sys::kCarryFlag);
      sys::Regs got = caller;
      sys::int86(0x05, got);
      EXPECT_TRUE(same_registers(got, caller));
      EXPECT_EQ(host_record(m).printer.double_size, shifts != 0 ? 1 : 0);
    }
  });
}

// The tick hook chains: the handler that was on INT 1Ch before service 10
// still gets every tick while the hook is in.
class TimerHookTest : public ScreenRig {
 protected:
  TimerHookTest() {
    before_ = [this](pc::Machine& m) { ticks_.install(m, 0x1C); };
  }
  InterruptRecorder ticks_;
};

TEST_F(TimerHookTest, ThePreviousTickHandlerGetsEveryTick) {
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics();
    EXPECT_FALSE(m.vector(0x1C) == host_record(m).hooks.saved_int1c);
    const size_t before = ticks_.calls.size();
    for (int i = 0; i < 5; ++i) wait_tick();
    EXPECT_EQ(ticks_.calls.size() - before, 5u);
  });
}

}  // namespace
}  // namespace host_test
