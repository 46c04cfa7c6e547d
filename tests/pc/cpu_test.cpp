// The processor: guest code and native routines calling each other, nesting,
// hardware interrupts between instructions, HLT, the 386 that programs see,
// and faults of guest code. The guest programs are tests/pc/cpu/*.asm.
#include "pc/cpu/cpu.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pc/core/bios_data_area.h"
#include "pc/machine.h"
#include "pc/runtime/program_end.h"
#include "tests/support/case_name.h"

namespace {

using test_support::PrintTo;

constexpr uint16_t kSegment = 0x1000;
constexpr uint16_t kOrigin = 0x100;

std::vector<uint8_t> program_bytes(const std::string& name) {
  std::ifstream in(std::string(CPU_TEST_PROGRAM_DIR) + "/" + name + ".bin", std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CpuTest : public ::testing::Test {
 protected:
  CpuTest() {
    // Guest code is what lies in the program's segment.
    m.cpu().set_guest_code([](uint32_t linear) {
      return linear >= uint32_t{kSegment} * 16 && linear < uint32_t{kSegment} * 16 + 0x10000;
    });
    // INT 20h ends the program, as DOS's does.
    m.set_vector(0x20, m.add_routine("end", [](sys::Regs&) { pc::end_running_program(0); }));
  }

  void load(const std::vector<uint8_t>& bytes) {
    std::copy(bytes.begin(), bytes.end(), m.memory().bytes() + at(kOrigin).linear());
  }
  void load(const std::string& name) { load(program_bytes(name)); }

  static sys::FarPtr at(uint16_t offset) { return sys::FarPtr{offset, kSegment}; }
  uint8_t byte(uint16_t offset) { return m.memory().bytes()[at(offset).linear()]; }
  uint16_t word(uint16_t offset) { return m.memory().raw16(at(offset).linear()); }
  // The address of a label: nasm's listing is not at hand, so the tests find
  // data by its place after the code, counted from the end of the program.
  uint16_t from_end(const std::string& name, uint16_t back) {
    return uint16_t(kOrigin + program_bytes(name).size() - back);
  }

  // Runs the loaded program from 100h until it ends (INT 20h).
  void run() {
    try {
      m.cpu().run_program({at(kOrigin), at(0xFFFE), kSegment, kSegment});
      FAIL() << "run_program returned";
    } catch (const pc::ProgramEnded&) {
    }
  }
  // Runs it expecting a machine fault, and returns the fault's text.
  std::string run_to_fault() {
    try {
      m.cpu().run_program({at(kOrigin), at(0xFFFE), kSegment, kSegment});
    } catch (const pc::MachineFault& f) {
      return f.what();
    } catch (const pc::ProgramEnded&) {
      return "the program ended";
    }
    return "run_program returned";
  }

  pc::Machine m;
};

TEST_F(CpuTest, NativeCodeCallsAGuestInterruptHandlerAndGetsItsRegistersAndFlags) {
  load("add_handler");
  m.set_vector(0x60, at(kOrigin));
  sys::Regs r;
  r.ax = 0xFFFF;
  r.bx = 2;
  m.int86(0x60, r);
  EXPECT_EQ(r.ax, 1);
  EXPECT_TRUE(r.carry());
  EXPECT_EQ(r.bx, 2);
  // Interrupts were enabled before the call, and IRET brought them back.
  EXPECT_TRUE(m.interrupt_flag());
  EXPECT_EQ(m.cpu().depth(), 0);

  r.ax = 1;
  m.int86(0x60, r);
  EXPECT_EQ(r.ax, 3);
  EXPECT_FALSE(r.carry());
}

TEST_F(CpuTest, NativeCodeCallsAGuestFarProcedure) {
  load("far_procedure");
  m.set_interrupt_flag(false);
  sys::Regs r;
  r.flags = sys::kCarryFlag;
  m.call_far(at(kOrigin), r);
  EXPECT_EQ(r.ax, 0x1234);
  // RETF leaves the interrupt flag as the procedure left it (STI); the
  // caller's FLAGS in the frame are not reloaded.
  EXPECT_TRUE(m.interrupt_flag());
  EXPECT_EQ(r.flags, sys::kCarryFlag);
}

TEST_F(CpuTest, GuestCodeCallsNativeRoutinesByInterruptAndByFarCall) {
  const std::string name = "calls_native";
  load(name);
  m.set_vector(0x60, m.add_routine("double", [](sys::Regs& f) {
    f.ax = uint16_t(f.ax * 2);
    f.set_carry(true);
  }));
  const sys::FarPtr plus_one = m.routines().add(
      "plus one", [](sys::Regs& f) { f.ax = uint16_t(f.ax + 1); }, pc::RoutineTable::kMachine,
      pc::RoutineEntry::kFarProcedure);
  const uint16_t far_proc = from_end(name, 10);
  m.memory().set_raw16(at(far_proc).linear(), plus_one.off);
  m.memory().set_raw16(at(far_proc + 2).linear(), plus_one.seg);
  run();
  EXPECT_EQ(word(far_proc + 4), 42);
  EXPECT_EQ(word(far_proc + 6), 0xFFFF) << "the carry the routine set";
  EXPECT_EQ(word(far_proc + 8), 42);
}

TEST_F(CpuTest, CallsNestBothWaysAndTheOuterRegistersComeBack) {
  const std::string name = "nest";
  load(name);
  m.set_vector(0x61, at(kOrigin));
  int native_calls = 0;
  m.set_vector(0x62, m.add_routine("again", [&](sys::Regs& f) {
    ++native_calls;
    if (native_calls < 10) {
      sys::Regs inner = f;
      inner.ax = 0xBEEF;
      m.int86(0x61, inner);
    }
  }));
  sys::Regs r;
  r.ax = 7;
  r.si = 0x5555;
  m.int86(0x61, r);
  EXPECT_EQ(native_calls, 10);
  EXPECT_EQ(word(from_end(name, 2)), 10);
  EXPECT_EQ(r.ax, 7);
  EXPECT_EQ(r.si, 0x5555);
  EXPECT_EQ(m.cpu().depth(), 0);
}

TEST_F(CpuTest, CallsThatNestPastTheBoundEndAsAMachineFault) {
  load("nest");
  m.set_vector(0x61, at(kOrigin));
  m.set_vector(0x62, m.add_routine("for ever", [&](sys::Regs& f) { m.int86(0x61, f); }));
  sys::Regs r;
  try {
    m.int86(0x61, r);
    FAIL() << "no fault";
  } catch (const pc::MachineFault& f) {
    EXPECT_NE(std::string(f.what()).find("INT 61h nests calls deeper than 64"), std::string::npos)
        << f.what();
  }
  EXPECT_EQ(m.cpu().depth(), 0);
  EXPECT_EQ(word(from_end("nest", 2)), pc::Cpu::kMaxDepth);
}

TEST_F(CpuTest, AWaitingInterruptIsTakenOneInstructionAfterSti) {
  const std::string name = "sti_shadow";
  load(name);
  m.set_vector(0x60, m.add_routine("a tick falls due", [&](sys::Regs&) {
    m.clock().wait_until(m.scheduler().next_time());
  }));
  run();
  EXPECT_EQ(byte(from_end(name, 2)), 1) << "the instruction after STI ran first";
  EXPECT_EQ(byte(from_end(name, 1)), 0) << "the one after that did not";
}

TEST_F(CpuTest, HltWaitsForTheNextInterrupt) {
  const std::string name = "halt";
  load(name);
  run();
  EXPECT_EQ(word(from_end(name, 2)), word(from_end(name, 4)) + 1);
}

TEST_F(CpuTest, ProgramsSeeA386) {
  const std::string name = "cpu_detect";
  load(name);
  run();
  EXPECT_EQ(word(from_end(name, 4)), 386);
  // PUSHF shows IOPL and NT as POPF left them, bits 3, 5 and 15 clear.
  EXPECT_EQ(word(from_end(name, 2)) & 0xF02A, 0x7002);
}

TEST_F(CpuTest, ProgramsFindNoCoprocessor) {
  const std::string name = "fpu_detect";
  load(name);
  run();
  EXPECT_EQ(word(from_end(name, 4)), 0x5A5A) << "FNSTSW wrote nothing";
  EXPECT_EQ(word(from_end(name, 2)), 1);
  // 1.5 as a double: the FSTP did not write its float over it.
  EXPECT_EQ(m.memory().raw32(at(from_end(name, 12)).linear()), 0u);
  EXPECT_EQ(m.memory().raw32(at(from_end(name, 8)).linear()), 0x3FF80000u);
}

TEST_F(CpuTest, AProgramHandlesInvalidOpcodesWithARealModeFrame) {
  const std::string name = "ud_handler";
  load(name);
  run();
  const uint16_t sp_before = word(from_end(name, 10));
  EXPECT_EQ(word(from_end(name, 8)), sp_before) << "FLAGS, CS and IP only: no error code";
  EXPECT_EQ(word(from_end(name, 6)), word(from_end(name, 2))) << "the BSWAP's own address";
  EXPECT_EQ(word(from_end(name, 4)), 1) << "the program went on after it";
}

TEST_F(CpuTest, AddressesPastOneMegabyteWrapToTheBottom) {
  load("memory_wrap");
  run();
  EXPECT_EQ(m.memory().bytes()[0xFFFFF], 0x34);
  EXPECT_EQ(m.memory().bytes()[0x00000], 0x12);
  EXPECT_EQ(m.memory().bytes()[0x00001], 0x56);
}

// A device that fails when it is written, as a device reports a fault of the
// program that drives it.
class FailingPort : public pc::PortDevice {
 public:
  explicit FailingPort(pc::Machine& m) : m_(m) {}
  uint8_t port_read(uint16_t) override { return 0xFF; }
  void port_write(uint16_t, uint8_t) override { m_.fault("the failing port was written"); }

 private:
  pc::Machine& m_;
};

TEST_F(CpuTest, PortsReachTheMachineAndADevicesFaultEndsTheProgram) {
  const std::string name = "ports";
  load(name);
  FailingPort failing(m);
  m.io().attach(0x3F0, 0x3F0, &failing);
  const uint8_t mask = m.io().read8(0x21);
  EXPECT_EQ(run_to_fault(), "the failing port was written");
  EXPECT_EQ(byte(from_end(name, 1)), 0x5A);
  EXPECT_EQ(byte(from_end(name, 2)), mask);
  EXPECT_EQ(m.io().read8(0x21), mask);
  EXPECT_EQ(m.cpu().depth(), 0);
}

// Guest code that the machine does not run on: each ends the program as a
// machine fault that names the instruction's address and bytes.
struct FaultCase {
  const char* name;
  std::vector<uint8_t> code;
  const char* fault;
  uint16_t at = 0;  // the faulting instruction's offset in the code
};

class CpuFaultTest : public CpuTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(CpuFaultTest, EndsTheProgramAsAMachineFaultNamingTheInstruction) {
  const FaultCase& c = GetParam();
  std::vector<uint8_t> code = c.code;
  if (code.size() < c.at + 8u) code.resize(c.at + 8u, 0x90);
  load(code);
  char where[64];
  const uint8_t* b = code.data() + c.at;
  std::snprintf(where, sizeof where, "at 1000:%04X (%02X %02X %02X %02X %02X %02X %02X %02X)",
                kOrigin + c.at, b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7]);
  const std::string fault = run_to_fault();
  EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
  if (std::string(c.name) != "int_nowhere") {
    EXPECT_NE(fault.find(where), std::string::npos) << fault;
  }
  EXPECT_EQ(m.cpu().depth(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CpuFaultTest,
    ::testing::Values(
        FaultCase{"ud2", {0x0F, 0x0B}, "an invalid opcode"},
        FaultCase{"marker_off_its_slot", {0xFE, 0x38, 0x00, 0x00}, "an invalid opcode"},
        FaultCase{"bswap_of_the_486", {0x0F, 0xC8}, "an invalid opcode"},
        FaultCase{"cmpxchg_of_the_486", {0x0F, 0xB0, 0xC8}, "an invalid opcode"},
        FaultCase{"cpuid", {0x0F, 0xA2}, "an invalid opcode"},
        FaultCase{"rdtsc", {0x0F, 0x31}, "an invalid opcode"},
        // XOR DX,DX; XOR CX,CX; DIV CX
        FaultCase{"divide_by_zero", {0x31, 0xD2, 0x31, 0xC9, 0xF7, 0xF1}, "a divide error", 4},
        FaultCase{"hlt_with_interrupts_off", {0xFA, 0xF4}, "HLT with interrupts disabled", 1},
        // MOV AX,[FFFFh]: a word past the end of the segment
        FaultCase{"word_at_ffff", {0xA1, 0xFF, 0xFF}, "a general protection fault"},
        FaultCase{"lidt", {0x0F, 0x01, 0x1E, 0x00, 0x02}, "protected-mode instruction"},
        FaultCase{"mov_cr0", {0x0F, 0x22, 0xC0}, "protected-mode instruction"},
        FaultCase{"int_nowhere", {0xCD, 0x70}, "INT 70h leads to 0000:0000"},
        // More than 15 bytes: found by guest_code_fuzz, where the library
        // overran a buffer of its own on 59 REP prefixes.
        FaultCase{"sixty_prefixes", std::vector<uint8_t>(60, 0xF3), "a general protection fault"},
        // Found by guest_code_fuzz: the library's own division would have
        // ended the process with SIGFPE. AAM 0:
        FaultCase{"aam_0", {0xD4, 0x00}, "a divide error"},
        // MOV DX,8000h; XOR AX,AX; MOV BX,-1; IDIV BX
        FaultCase{"idiv16_overflow",
                  {0xBA, 0x00, 0x80, 0x31, 0xC0, 0xBB, 0xFF, 0xFF, 0xF7, 0xFB},
                  "a divide error",
                  8},
        // MOV EDX,80000000h; XOR EAX,EAX; MOV EBX,-1; IDIV EBX
        FaultCase{"idiv32_overflow",
                  {0x66, 0xBA, 0x00, 0x00, 0x00, 0x80, 0x66, 0x31, 0xC0, 0x66, 0xBB, 0xFF, 0xFF,
                   0xFF, 0xFF, 0x66, 0xF7, 0xFB},
                  "a divide error",
                  15},
        // MOV ECX,-1; REP STOSB with 32-bit addresses: four thousand million
        // stores in one call of the library.
        FaultCase{"rep_stosb_a32",
                  {0x66, 0xB9, 0xFF, 0xFF, 0xFF, 0xFF, 0x67, 0xF3, 0xAA},
                  "a general protection fault",
                  6}),
    test_support::CaseName());

}  // namespace
