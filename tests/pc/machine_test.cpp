// The machine core as a program meets it: interrupts to native routines,
// chaining, faults, far memory and interrupt-time work.
#include "pc/machine.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/core/bios_data_area.h"
#include "pc/runtime/program_runtime.h"
#include "sys/machine.h"

namespace {

using sys::FarPtr;
using sys::Regs;

constexpr uint16_t kPsp = 0x1000;
constexpr uint16_t kFarData = 0x1010;

pc::ProgramResult run(pc::Machine& m, const std::function<int()>& body) {
  pc::ProgramRuntime programs(m);
  return programs.run_function("test", body, kPsp, kFarData);
}

TEST(MachineInterrupt, RoutineSeesFrameAndReturnsThroughIt) {
  pc::Machine m;
  bool if_inside = true;
  const FarPtr at = m.add_routine("adder", [&](Regs& f) {
    if_inside = f.flag(sys::kInterruptFlag) && m.interrupt_flag();
    f.ax = uint16_t(f.bx + f.cx);
    f.al() += 0;  // half-register access on the frame
    f.set_carry(true);
  });
  m.set_vector(0x61, at);
  run(m, [&] {
    sys::enable_interrupts();
    Regs r;
    r.bx = 40;
    r.cx = 2;
    r.si = 0x1234;
    r.flags = sys::kDirectionFlag;
    sys::int86(0x61, r);
    EXPECT_EQ(r.ax, 42);
    EXPECT_EQ(r.si, 0x1234);
    EXPECT_TRUE(r.carry());
    EXPECT_TRUE(r.flag(sys::kDirectionFlag));
    // The handler ran with IF cleared by the INT; IRET put it back.
    EXPECT_TRUE(r.flag(sys::kInterruptFlag));
    EXPECT_TRUE(sys::interrupts_enabled());
    return 0;
  });
  EXPECT_FALSE(if_inside);
}

TEST(MachineInterrupt, HalfRegistersMapOntoWords) {
  Regs r;
  r.ax = 0x1234;
  EXPECT_EQ(r.al(), 0x34);
  EXPECT_EQ(r.ah(), 0x12);
  r.bh() = 0xAB;
  r.bl() = 0xCD;
  EXPECT_EQ(r.bx, 0xABCD);
  r.ch() = 1;
  r.dl() = 2;
  EXPECT_EQ(r.cx, 0x0100);
  EXPECT_EQ(r.dx, 0x0002);
}

TEST(MachineInterrupt, HandlerClearingIfInFrameLeavesInterruptsOff) {
  pc::Machine m;
  m.set_vector(0x62, m.add_routine("cli on return",
                                   [](Regs& f) { f.set_flag(sys::kInterruptFlag, false); }));
  run(m, [] {
    sys::enable_interrupts();
    Regs r;
    sys::int86(0x62, r);
    EXPECT_FALSE(sys::interrupts_enabled());
    return 0;
  });
}

// An interrupt handler's IRET reloads FLAGS from its frame; a far
// procedure's RETF leaves them as the procedure left them, the interrupt flag
// included, and the frame's FLAGS are nobody's.
TEST(MachineInterrupt, AFarCallKeepsTheInterruptFlagThatTheRoutineLeaves) {
  pc::Machine m;
  bool entered_with_interrupts = false;
  const FarPtr at = m.add_routine("far procedure", [&](Regs& f) {
    entered_with_interrupts = m.interrupt_flag();
    f.flags = 0;
    f.ax = 0x4242;
  });
  struct Case {
    bool interrupts;
    bool far;
  };
  for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(std::string(c.far ? "CALL FAR" : "PUSHF + CALL FAR") +
                 (c.interrupts ? ", STI" : ", CLI"));
    m.set_interrupt_flag(c.interrupts);
    Regs r;
    r.flags = sys::kCarryFlag;
    if (c.far) {
      m.call_far(at, r);
    } else {
      m.call_interrupt_handler(at, r);
    }
    EXPECT_EQ(r.ax, 0x4242);
    EXPECT_EQ(entered_with_interrupts, c.far && c.interrupts);
    EXPECT_EQ(r.flags, c.far ? sys::kCarryFlag : 0);
    EXPECT_EQ(m.interrupt_flag(), c.far && c.interrupts);
  }
}

TEST(MachineInterrupt, ChainingCallsTheSavedVectorAsAnInterrupt) {
  pc::Machine m;
  int order = 0;
  int old_ran_at = 0;
  const FarPtr old_handler = m.add_routine("old", [&](Regs& f) {
    old_ran_at = ++order;
    f.dx = 0x5555;
  });
  const FarPtr hook = m.add_routine("hook", [&](Regs& f) {
    sys::call_interrupt_handler(old_handler, f);
    ++order;
    f.cx = 0x7777;
  });
  m.set_vector(0x63, hook);
  run(m, [] {
    sys::enable_interrupts();
    Regs r;
    sys::int86(0x63, r);
    EXPECT_EQ(r.dx, 0x5555);
    EXPECT_EQ(r.cx, 0x7777);
    // The chain ran with interrupts off, but the hook's frame kept the
    // caller's IF, so its IRET enables them again.
    EXPECT_TRUE(r.flag(sys::kInterruptFlag));
    EXPECT_TRUE(sys::interrupts_enabled());
    return 0;
  });
  EXPECT_EQ(old_ran_at, 1);
  EXPECT_EQ(order, 2);
}

TEST(MachineFault, VectorLeadingNowhereEndsTheProgramAndTheMachineCarriesOn) {
  pc::Machine m;
  std::string logged;
  m.log().set_sink([&](const std::string& line) { logged += line + "\n"; });
  bool after_fault = false;
  const pc::ProgramResult r = run(m, [&] {
    Regs regs;
    sys::int86(0x61, regs);  // 0000:0000, nobody installed it
    after_fault = true;
    return 0;
  });
  EXPECT_TRUE(r.faulted);
  EXPECT_FALSE(after_fault);
  EXPECT_NE(r.fault.find("INT 61h"), std::string::npos);
  EXPECT_NE(logged.find("machine fault"), std::string::npos);

  m.set_vector(0x61, sys::far_ptr(0x1234, 0x5678));
  EXPECT_TRUE(run(m, [] {
                Regs regs;
                sys::int86(0x61, regs);
                return 0;
              }).faulted);
  EXPECT_TRUE(run(m, [] {
                Regs regs;
                sys::call_interrupt_handler(sys::far_ptr(0x2000, 0), regs);
                return 0;
              }).faulted);

  // A later program runs normally, with interrupts and ticks still working.
  const pc::ProgramResult ok = run(m, [] {
    Regs regs;
    regs.ah() = 0x00;
    sys::int86(0x1A, regs);
    return 7;
  });
  EXPECT_FALSE(ok.faulted);
  EXPECT_EQ(ok.code, 7);
}

TEST(MachineMemory, AddressesWrapAtOneMegabyte) {
  pc::Machine m;
  run(m, [&] {
    sys::poke16(sys::far_ptr(0xFFFF, 0x0010), 0xA55A);  // linear 100000h is 0
    EXPECT_EQ(m.memory().bytes()[0], 0x5A);
    EXPECT_EQ(m.memory().bytes()[1], 0xA5);
    // A word at offset FFFFh takes its high byte from offset 0 of the segment.
    sys::poke16(sys::far_ptr(0x2000, 0xFFFF), 0x1122);
    EXPECT_EQ(m.memory().bytes()[0x2FFFF], 0x22);
    EXPECT_EQ(m.memory().bytes()[0x20000], 0x11);
    EXPECT_EQ(sys::peek16(sys::far_ptr(0x2000, 0xFFFF)), 0x1122);
    return 0;
  });
}

TEST(MachineMemory, StringOperationsBehaveAsTheirInstructions) {
  pc::Machine m;
  run(m, [&] {
    const FarPtr base = sys::far_ptr(0x3000, 0);
    const uint8_t text[] = {'a', 'b', 'c', 'd'};
    sys::write_far(base, text, 4);
    // REP MOVSB to an overlapping higher address repeats the first byte.
    sys::copy_far(base.plus(1), base, 3);
    uint8_t out[4] = {};
    sys::read_far(out, base, 4);
    EXPECT_EQ(std::string(out, out + 4), "aaaa");
    sys::write_far(base, text, 4);
    sys::copy_far(base, base.plus(1), 3);  // downward overlap moves the bytes
    sys::read_far(out, base, 4);
    EXPECT_EQ(std::string(out, out + 4), "bcdd");
    sys::fill16(base, 0x0720, 2);
    sys::read_far(out, base, 4);
    EXPECT_EQ(out[0], 0x20);
    EXPECT_EQ(out[1], 0x07);
    sys::fill8(sys::far_ptr(0x3000, 0xFFFE), 0xEE, 4);  // wraps inside the segment
    EXPECT_EQ(m.memory().bytes()[0x3FFFF], 0xEE);
    EXPECT_EQ(m.memory().bytes()[0x30001], 0xEE);
    EXPECT_EQ(m.memory().bytes()[0x40000], 0x00);
    return 0;
  });
}

// A linear address from a child process can be anything: a fill whose end
// would pass 4 GiB wraps at 1 MiB, as every access does.
TEST(MachineMemory, AFillPastFourGigabytesWrapsAtOneMegabyte) {
  pc::Machine m;
  EXPECT_FALSE(m.memory().is_plain(0xFFFFFF80, 0x100));
  m.fill8(0xFFFFFF80, 0xAB, 0x100);
  EXPECT_EQ(m.memory().bytes()[0xFFF80], 0xAB);
  EXPECT_EQ(m.memory().bytes()[0xFFFFF], 0xAB);
  EXPECT_EQ(m.memory().bytes()[0x0007F], 0xAB);
  EXPECT_NE(m.memory().bytes()[0x00080], 0xAB);
}

TEST(MachinePorts, PortNobodyDecodesReadsFFAndIsLoggedOnce) {
  pc::Machine m;
  int lines = 0;
  m.log().set_sink([&](const std::string& line) {
    if (line.find("0300h") != std::string::npos) ++lines;
  });
  run(m, [] {
    EXPECT_EQ(sys::in8(0x300), 0xFF);
    EXPECT_EQ(sys::in8(0x300), 0xFF);
    EXPECT_EQ(sys::in16(0x300), 0xFFFF);
    return 0;
  });
  EXPECT_EQ(lines, 1);
}

uint32_t ticks(pc::Machine& m) {
  return m.memory().raw32(pc::bda::at(pc::bda::kTickCount));
}

TEST(MachineTimer, TicksCallInt1ChThroughItsVectorUnderVirtualTime) {
  pc::Machine m;
  int user_ticks = 0;
  uint32_t count_seen = 0;
  m.set_vector(0x1C, m.add_routine("user tick", [&](Regs&) {
    ++user_ticks;
    count_seen = ticks(m);
  }));
  EXPECT_EQ(m.clock().now_ns(), 0);
  run(m, [&] {
    sys::enable_interrupts();
    m.wait_until(1'000'000'000);  // one second of machine time
    return 0;
  });
  // 18.2065 ticks a second: tick 18 falls at 0.98866 s, tick 19 at 1.0436 s.
  EXPECT_EQ(user_ticks, 18);
  EXPECT_EQ(ticks(m), 18u);
  EXPECT_EQ(count_seen, 18u);  // the count is raised before INT 1Ch runs
  EXPECT_NEAR(double(pc::tick_time_ns(18)), 18 * 65536.0 * 12 / 14318180 * 1e9, 1.0);
}

TEST(MachineTimer, NoTickWhileInterruptsAreDisabled) {
  pc::Machine m;
  run(m, [&] {
    sys::disable_interrupts();
    m.clock().wait_until(500'000'000);
    Regs r;
    r.ah() = 0x00;
    sys::int86(0x1A, r);  // a pump point, but IF is clear
    EXPECT_EQ(ticks(m), 0u);
    sys::enable_interrupts();  // STI: the pending events are delivered
    // The timer chip keeps one request pending, as the 8259A does: the ticks
    // missed while interrupts were off are lost but one.
    EXPECT_EQ(ticks(m), 1u);
    return 0;
  });
}

TEST(MachineTimer, TickDoesNotInterruptTheHandlingOfTheLastTick) {
  pc::Machine m;
  int depth = 0;
  int max_depth = 0;
  int calls = 0;
  m.set_vector(0x1C, m.add_routine("slow user tick", [&](Regs&) {
    ++calls;
    max_depth = std::max(max_depth, ++depth);
    if (calls == 1) {
      sys::enable_interrupts();  // a handler that waits with interrupts on
      m.wait_until(m.clock().now_ns() + 200'000'000);
    }
    --depth;
  }));
  run(m, [&] {
    sys::enable_interrupts();
    m.wait_until(300'000'000);
    return 0;
  });
  EXPECT_EQ(max_depth, 1);
  EXPECT_GE(calls, 2);
}

TEST(MachineTimer, TimeOfDayRollsOverAtMidnight) {
  pc::Machine m;
  run(m, [&] {
    Regs r;
    r.ah() = 0x01;
    r.cx = 0x0018;
    r.dx = 0x00AF;  // one tick before 1800B0h
    sys::int86(0x1A, r);
    sys::enable_interrupts();
    m.wait_until(m.clock().now_ns() + 60'000'000);
    r = Regs{};
    r.ah() = 0x00;
    sys::int86(0x1A, r);
    EXPECT_EQ(r.cx, 0);
    EXPECT_EQ(r.dx, 0);
    EXPECT_EQ(r.al(), 1);  // the midnight flag, cleared by the read
    r.ah() = 0x00;
    sys::int86(0x1A, r);
    EXPECT_EQ(r.al(), 0);
    return 0;
  });
}

TEST(MachineTimer, PollingTheTickCountLetsVirtualTimePass) {
  pc::Machine m;
  run(m, [&] {
    sys::enable_interrupts();
    Regs r;
    r.ah() = 0;
    sys::int86(0x1A, r);
    const uint32_t start = (uint32_t{r.cx} << 16) | r.dx;
    uint32_t now = start;
    int polls = 0;
    while (now - start < 5 && polls < 1000) {
      r.ah() = 0;
      sys::int86(0x1A, r);
      now = (uint32_t{r.cx} << 16) | r.dx;
      ++polls;
    }
    EXPECT_EQ(now - start, 5u);
    EXPECT_LE(polls, 12);
    return 0;
  });
  EXPECT_EQ(m.clock().now_ns(), pc::tick_time_ns(5));
}

// A loop that looks at the keyboard once and then waits for the next tick (as
// a program paced on the timer does) waits for input: the ticks are time
// passing, not input that came, and do not make its empty polls count anew.
TEST(MachineTimer, ALoopPacedByTheTimerThatPollsTheKeyboardWaitsForInput) {
  pc::Machine m;
  run(m, [&] {
    sys::enable_interrupts();
    for (int pass = 0; pass < 6; ++pass) {
      Regs k;
      k.ah() = 0x01;  // key waiting?
      sys::int86(0x16, k);
      Regs r;
      sys::int86(0x1A, r);
      const uint16_t start = r.dx;
      while (r.dx == start) {
        r = Regs{};
        sys::int86(0x1A, r);
      }
    }
    return 0;
  });
  EXPECT_GE(m.input_waits(), 2u);
}

TEST(MachineBios, EquipmentAndMemorySize) {
  struct Case {
    pc::AdapterKind adapter;
    uint16_t video_bits;
  };
  for (const Case& c : {Case{pc::AdapterKind::kVga, 0x20}, Case{pc::AdapterKind::kCga, 0x20},
                        Case{pc::AdapterKind::kHercules, 0x30}}) {
    pc::Machine m({.adapter = c.adapter});
    run(m, [&] {
      Regs r;
      sys::int86(0x11, r);
      EXPECT_EQ(r.ax & 0x30, c.video_bits) << pc::adapter_name(c.adapter);
      sys::int86(0x12, r);
      EXPECT_EQ(r.ax, 640);
      return 0;
    });
  }
}

}  // namespace

namespace {

// What lies beside the machine's memory is guarded: a native access a little
// past either end, where a 16-bit offset from a far data base can lead,
// faults instead of reaching the process's other memory.
TEST(MachineMemoryDeathTest, AnAccessBesideTheMemoryFaults) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  pc::Machine m;
  volatile uint8_t* const bytes = m.memory().bytes();
  bytes[0] = 1;
  bytes[0xFFFFF] = 1;
  EXPECT_DEATH(bytes[0x100000 + 0xFFFF] = 1, "");
  EXPECT_DEATH(bytes[0x100000] = 1, "");
  EXPECT_DEATH((void)bytes[-0x8000], "");
}

}  // namespace
