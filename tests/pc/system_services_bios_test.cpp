// INT 15h as a program meets it: the AT BIOS's wait of CX:DX microseconds,
// with ticks going on during it, and "not supported" for the rest.
#include "pc/bios/system_services_bios.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "pc/core/bios_data_area.h"
#include "pc/machine.h"
#include "pc/runtime/program_runtime.h"
#include "sys/machine.h"

namespace {

using sys::Regs;

constexpr uint16_t kPsp = 0x1000;
constexpr uint16_t kFarData = 0x1010;

// The runtime lasts only for this call while the machine is the caller's, so its clock and memory
// can still be read afterwards. The program's result is not returned; tests capture what they need
// by reference.
void run(pc::Machine& m, const std::function<void()>& body) {
  pc::ProgramRuntime programs(m);
  programs.run_function(
      "test",
      [&] {
        body();
        return 0;
      },
      kPsp, kFarData);
}

// CX takes the high word and DX the low: 250,000 is 3D090h, so CX = 3 and DX = D090h.
Regs wait_for(uint32_t microseconds, bool interrupts_on) {
  Regs r;
  r.ah() = 0x86;
  r.cx = uint16_t(microseconds >> 16);
  r.dx = uint16_t(microseconds);
  // Carry goes in set, so finding it clear afterwards proves that the service cleared it.
  r.set_carry(true);
  if (interrupts_on) {
    sys::enable_interrupts();
  } else {
    sys::disable_interrupts();
  }
  sys::int86(0x15, r);
  return r;
}

TEST(SystemServicesWait, LastsItsMicrosecondsWithTicksGoingOn) {
  struct Case {
    uint32_t microseconds;
    bool interrupts_on;  // the caller's
  };
  const Case cases[] = {
      {0, true}, {2'000, true}, {250'000, true}, {1'000'000, false}, {65'536'000, true}};
  for (const Case& c : cases) {
    pc::Machine m;
    // These starting values all fail the checks below, so a body that never reaches its end cannot
    // pass.
    int64_t took = -1;
    uint32_t ticks_during = 0;
    bool carry = true;
    bool interrupts_after = !c.interrupts_on;
    run(m, [&] {
      const int64_t start = m.clock().now_ns();
      const uint32_t ticks = m.memory().raw32(pc::bda::at(pc::bda::kTickCount));
      const Regs r = wait_for(c.microseconds, c.interrupts_on);
      took = m.clock().now_ns() - start;
      ticks_during = m.memory().raw32(pc::bda::at(pc::bda::kTickCount)) - ticks;
      carry = r.carry();
      interrupts_after = sys::interrupts_enabled();
    });
    EXPECT_EQ(took, int64_t{c.microseconds} * 1000) << c.microseconds;
    // Tick n falls at n x 54.925 ms: every tick inside the wait is counted.
    uint32_t expected_ticks = 0;
    // Counting from time 0 works because the fresh machine's clock still stands at 0 when the wait
    // starts. For 250,000 us, tick 4 at about 219.7 ms is inside and tick 5 at about 274.6 ms is
    // not, giving 4.
    while (pc::tick_time_ns(expected_ticks + 1) <= int64_t{c.microseconds} * 1000) {
      ++expected_ticks;
    }
    EXPECT_EQ(ticks_during, expected_ticks) << c.microseconds;
    EXPECT_FALSE(carry) << c.microseconds;
    EXPECT_EQ(interrupts_after, c.interrupts_on) << "the caller's flag comes back";
  }
}

TEST(SystemServicesWait, OtherFunctionsAreNotSupported) {
  for (const uint8_t function :
       {uint8_t(0x00), uint8_t(0x41), uint8_t(0x85), uint8_t(0x87), uint8_t(0x88), uint8_t(0xC0)}) {
    pc::Machine m;
    Regs r;
    run(m, [&] {
      r.ah() = function;
      // A marker to show that the refusal leaves BX alone.
      r.bx = 0x1234;
      sys::int86(0x15, r);
    });
    EXPECT_TRUE(r.carry()) << int{function};
    EXPECT_EQ(r.ah(), 0x86) << int{function};
    EXPECT_EQ(r.bx, 0x1234) << int{function};
    // Refusing a function takes no machine time.
    EXPECT_EQ(m.clock().now_ns(), 0) << int{function};
  }
}

}  // namespace
