// The program runtime as a program meets it: its interrupt entry points, its
// far data, and its end.
#include "pc/runtime/program_runtime.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "sys/machine.h"
#include "sys/program.h"

namespace {

using sys::FarPtr;
using sys::Regs;

constexpr uint16_t kPsp = 0x1000;
constexpr uint16_t kFarData = 0x1010;

class ProgramRuntimeTest : public testing::Test {
 protected:
  pc::ProgramResult run(const std::function<int()>& body) {
    return programs.run_function("test", body, kPsp, kFarData);
  }

  pc::Machine m;
  pc::ProgramRuntime programs{m};
};

TEST_F(ProgramRuntimeTest, EntryPointsAreStableAndGoWithTheProgram) {
  static int calls = 0;
  calls = 0;
  struct Entry {
    static SYS_INTERRUPT_HANDLER(handler) {
      ++calls;
      frame.ax = 0xBEEF;
    }
  };
  FarPtr address;
  run([&] {
    address = sys::entry_address(&Entry::handler);
    EXPECT_EQ(sys::entry_address(&Entry::handler), address);
    m.set_vector(0x64, address);
    Regs r;
    sys::int86(0x64, r);
    EXPECT_EQ(r.ax, 0xBEEF);
    return 0;
  });
  EXPECT_EQ(calls, 1);
  // The program has ended: a vector left pointing at its entry leads nowhere,
  // and the fault says whose routine was there.
  const pc::ProgramResult after = run([] {
    Regs r;
    sys::int86(0x64, r);
    return 0;
  });
  EXPECT_TRUE(after.faulted);
  EXPECT_NE(after.fault.find("INT 64h leads to F000:"), std::string::npos) << after.fault;
  EXPECT_NE(after.fault.find("where a routine of test was until that program ended"),
            std::string::npos)
      << after.fault;
  EXPECT_EQ(calls, 1);
}

struct FarDataOfTest {
  uint8_t pad[16] = {};
  uint8_t plane[32] = {1, 2, 3};
};
FarDataOfTest* g_far_data_seen = nullptr;

int far_data_main() {
  FarDataOfTest& d = sys::far_data<FarDataOfTest>();
  g_far_data_seen = &d;
  const FarPtr far = sys::far_address_of(&d.plane[1]);
  EXPECT_EQ(far.seg, kFarData);
  EXPECT_EQ(far.off, 17);
  EXPECT_EQ(sys::peek8(far), 2);
  sys::poke8(far, 9);
  EXPECT_EQ(d.plane[1], 9);
  EXPECT_EQ(sys::psp_segment(), kPsp);
  return 0;
}

}  // namespace

SYS_DEFINE_PROGRAM(kFarDataTestProgram, "far data", &far_data_main, FarDataOfTest);

namespace {

TEST_F(ProgramRuntimeTest, FarDataIsBuiltInMachineMemoryAtItsSegment) {
  // Garbage where the far data goes: the loader must build it afresh.
  std::memset(m.memory().bytes() + kFarData * 16, 0xCC, 64);
  EXPECT_FALSE(programs.run_program(kFarDataTestProgram, kPsp, kFarData).faulted);
  EXPECT_EQ(reinterpret_cast<uint8_t*>(g_far_data_seen), m.memory().bytes() + kFarData * 16);
  EXPECT_EQ(m.memory().bytes()[kFarData * 16 + 16], 1);
  EXPECT_EQ(m.memory().bytes()[kFarData * 16 + 17], 9);
  EXPECT_EQ(m.memory().bytes()[kFarData * 16 + 20], 0);
}

// The far data is the one of the program whose code runs: a routine of the
// outer program called from the inner one sees the outer's, the machine's own
// routines run on behalf of their caller, and each return gives the caller's
// back, an ending by exception included.
TEST_F(ProgramRuntimeTest, FarDataFollowsTheProgramWhoseCodeRuns) {
  constexpr uint16_t kInnerFarData = 0x3000;
  uint8_t* const outer = m.memory().bytes() + kFarData * 16;
  uint8_t* const inner = m.memory().bytes() + kInnerFarData * 16;
  static void* seen = nullptr;
  struct Entry {
    static SYS_INTERRUPT_HANDLER(handler) {
      seen = sys::far_data_base();
      Regs r;
      r.ah() = 0x0F;  // the BIOS, on the outer program's behalf
      sys::int86(0x10, r);
      EXPECT_EQ(sys::far_data_base(), seen);
      if (frame.ax == 1) pc::end_running_program(5);
    }
  };
  run([&] {
    m.set_vector(0x64, sys::entry_address(&Entry::handler));
    const pc::ProgramResult result = programs.run_function(
        "inner",
        [&] {
          EXPECT_EQ(sys::far_data_base(), inner);
          Regs r;
          sys::int86(0x64, r);
          EXPECT_EQ(seen, outer);
          EXPECT_EQ(sys::far_data_base(), inner);
          r.ax = 1;
          sys::int86(0x64, r);
          return 0;
        },
        0x2F00, kInnerFarData);
    EXPECT_EQ(result.code, 5);
    EXPECT_EQ(sys::far_data_base(), outer);
    return 0;
  });
}

TEST_F(ProgramRuntimeTest, EndProgramGivesItsCode) {
  EXPECT_EQ(run([]() -> int { pc::end_running_program(0x123); }).code, 0x23);
}

}  // namespace

namespace {

// At kAnyAccess a timer tick cuts into a program's run of port accesses, as
// on a PC; at kCalls it waits for the next interrupt call.
TEST(ProgramRuntimeInterruptPoints, AnyAccessLetsTicksArriveBetweenAccesses) {
  for (const pc::InterruptPoints points :
       {pc::InterruptPoints::kCalls, pc::InterruptPoints::kAnyAccess}) {
    pc::Machine m;
    pc::ProgramRuntime programs(m, points);
    int ticks = 0;
    m.set_vector(0x1C, m.add_routine("counting tick", [&](sys::Regs&) { ++ticks; }));
    programs.run_function(
        "busy",
        [&] {
          sys::enable_interrupts();
          for (int i = 0; i < 100'000; ++i) (void)sys::in8(0x3DA);
          return 0;
        },
        0x1000);
    if (points == pc::InterruptPoints::kCalls) {
      EXPECT_EQ(ticks, 0);
    } else {
      EXPECT_GE(ticks, 3);  // 100,000 accesses of 2 us: 0.2 s of machine time
    }
  }
}

}  // namespace

namespace {

// A handler of INT 60h that issues INT 60h: the program's recursion ends it
// as a machine fault at the machine's bound on nesting, where it once ran
// the native stack out (SIGSEGV).
TEST_F(ProgramRuntimeTest, AHandlerThatCallsItselfEndsAtTheBoundOnNesting) {
  static int calls = 0;
  calls = 0;
  struct Entry {
    static SYS_INTERRUPT_HANDLER(handler) {
      ++calls;
      sys::int86(0x60, frame);
    }
  };
  const pc::ProgramResult r = run([&] {
    m.set_vector(0x60, sys::entry_address(&Entry::handler));
    Regs regs;
    sys::int86(0x60, regs);
    return 0;
  });
  EXPECT_TRUE(r.faulted);
  EXPECT_EQ(r.fault, "INT 60h nests calls deeper than 64: a handler that calls itself");
  EXPECT_EQ(calls, pc::Machine::kMaxNesting);
  // The machine carries on: a call after the fault nests from nothing.
  m.set_vector(0x60, m.add_routine("flat", [](Regs& f) { f.ax = 1; }));
  Regs after;
  m.int86(0x60, after);
  EXPECT_EQ(after.ax, 1);
}

}  // namespace
