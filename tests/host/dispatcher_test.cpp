// INT 61h as a client sees it: what codes beyond the table, the adapter
// query and the plane selection give back, and the interrupt flag during a
// service.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "regs_match.h"
#include "sys/machine.h"
#include "tests/support/host_rig.h"

namespace host_test {
namespace {

constexpr uint16_t kAllFlags = 0xFFFF;
// Carry, parity, auxiliary carry, zero, sign, direction and overflow.
constexpr uint16_t kArithmeticAndDirection = 0x0CD5;

struct Call {
  uint8_t ah;
  uint8_t al;
  uint16_t flags;  // the interrupt flag bit follows interrupts_on
  bool interrupts_on;
};

struct Answer {
  sys::Regs in;
  sys::Regs out;
  bool interrupts_on_after = false;
};

// Issues each call with the interrupt flag set as it says and every register
// distinct; returns what came back.
std::vector<Answer> issue(const std::vector<Call>& calls) {
  std::vector<Answer> answers;
  for (const Call& c : calls) {
    Answer a;
    const uint16_t flags =
        uint16_t((c.flags & ~sys::kInterruptFlag) | (c.interrupts_on ? sys::kInterruptFlag : 0));
    a.in = distinctive_registers(c.ah, c.al, flags);
    if (c.interrupts_on) {
      sys::enable_interrupts();
    } else {
      sys::disable_interrupts();
    }
    a.out = a.in;
    sys::int86(0x61, a.out);
    a.interrupts_on_after = sys::interrupts_enabled();
    answers.push_back(a);
  }
  return answers;
}

std::string describe(const Call& c) {
  char text[64];
  std::snprintf(text, sizeof text, "AH=%02Xh AL=%02Xh FLAGS=%04Xh interrupts %s", c.ah, c.al,
                c.flags, c.interrupts_on ? "on" : "off");
  return text;
}

class DispatcherTest : public HostRig {
 protected:
  // Runs the host with a client that makes these calls first thing.
  std::vector<Answer> run_calls(const std::vector<Call>& calls,
                                const std::vector<std::string>& args = {}) {
    std::vector<Answer> answers;
    client([&] {
      answers = issue(calls);
      return 0;
    });
    EXPECT_EQ(run(args), 0) << err_;
    EXPECT_EQ(answers.size(), calls.size());
    return answers;
  }
};

TEST_F(DispatcherTest, CodesBeyondTheTableGiveEveryRegisterAndFlagBack) {
  const std::vector<Call> calls = {
      {36, 0x00, 0x0000, false},
      {36, 0xA5, kAllFlags, true},
      {36, 0x24, kArithmeticAndDirection, false},
      {128, 0x5A, kArithmeticAndDirection, true},
      {254, 0x11, kAllFlags, false},
      {255, 0xFF, kAllFlags, false},
      {255, 0x00, 0x0000, true},
      {255, 0x3C, kArithmeticAndDirection | sys::kTrapFlag, true},
  };
  const std::vector<Answer> answers = run_calls(calls);
  for (size_t i = 0; i < answers.size(); ++i) {
    SCOPED_TRACE(describe(calls[i]));
    EXPECT_TRUE(same_registers(answers[i].out, answers[i].in));
    EXPECT_EQ(answers[i].interrupts_on_after, calls[i].interrupts_on);
  }
}

TEST_F(DispatcherTest, PlaneSelectionChangesNoRegister) {
  const std::vector<Call> calls = {
      {7, 0x00, kArithmeticAndDirection, false},
      {21, 0x00, kArithmeticAndDirection, false},
      {7, 0xFF, kAllFlags, true},
      {7, 0x07, 0x0000, true},
      {21, 0xFF, kAllFlags, true},
      {21, 0x15, 0x0000, false},
  };
  const std::vector<Answer> answers = run_calls(calls);
  for (size_t i = 0; i < answers.size(); ++i) {
    SCOPED_TRACE(describe(calls[i]));
    EXPECT_TRUE(same_registers(answers[i].out, answers[i].in));
    EXPECT_EQ(answers[i].interrupts_on_after, calls[i].interrupts_on);
  }
}

struct AdapterCase {
  const char* machine;
  std::vector<std::string> args;
  uint8_t bl;
};

TEST_F(DispatcherTest, Service17GivesTheAdapterModeInBlBeforeAnyOtherService) {
  const AdapterCase cases[] = {
      {"vga", {}, 13},      {"ega", {}, 13},
      {"cga", {}, 4},       {"hercules", {}, 7},
      {"ega", {"/CGA"}, 4}, {"vga", {"/cga"}, 4},
      {"vga", {"/HRC"}, 7}, {"cga", {"/ega", "/nm"}, 13},
  };
  for (const AdapterCase& c : cases) {
    std::string args;
    for (const std::string& a : c.args) args += " " + a;
    SCOPED_TRACE(std::string(c.machine) + args);
    setting("KEL_EM_ADAPTER", c.machine);
    const std::vector<Answer> answers =
        run_calls({{17, 0x5A, kArithmeticAndDirection, true}}, c.args);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].out.bl(), c.bl);
    sys::Regs want = answers[0].in;
    want.bl() = c.bl;
    EXPECT_TRUE(same_registers(answers[0].out, want));  // AL and BH included
  }
}

TEST_F(DispatcherTest, EveryServiceRunsWithInterruptsEnabled) {
  // IRQ 3 (INT 0Bh) is requested while the client has interrupts disabled:
  // only a service that enables them lets it in.
  constexpr uint8_t kIrq = 3;
  int delivered = 0;
  before_ = [&](pc::Machine& m) {
    m.set_vector(0x0B, m.add_routine("IRQ 3 counter", [&m, &delivered](sys::Regs&) {
      ++delivered;
      m.pic().end_of_interrupt();
    }));
  };
  struct Delivery {
    uint8_t code;
    int before_call, after_call;
    bool interrupts_on_after;
  };
  std::vector<Delivery> deliveries;
  client([&] {
    for (const uint8_t code : {7, 17, 21}) {
      sys::disable_interrupts();
      machine().pic().raise(kIrq);
      sys::Regs r;
      r.ah() = 0x0F;
      sys::int86(0x10, r);  // an interrupt that leaves the flag alone takes no IRQ
      Delivery d{code, delivered, 0, false};
      r = sys::Regs{};
      r.ah() = code;
      sys::int86(0x61, r);
      d.after_call = delivered;
      d.interrupts_on_after = sys::interrupts_enabled();
      deliveries.push_back(d);
      machine().pic().lower(kIrq);
      delivered = 0;
    }
    return 0;
  });
  EXPECT_EQ(run(), 0) << err_;
  ASSERT_EQ(deliveries.size(), 3u);
  for (const Delivery& d : deliveries) {
    SCOPED_TRACE("service " + std::to_string(d.code));
    EXPECT_EQ(d.before_call, 0);
    EXPECT_EQ(d.after_call, 1);
    EXPECT_FALSE(d.interrupts_on_after);  // the caller's flag comes back
  }
}

}  // namespace
}  // namespace host_test
