// A DOS client that goes wrong on the processor: it ends as a machine fault
// that names the instruction's address and bytes, the host puts back what it
// changed, and kel_em ends with status 255 instead of crashing or hanging.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/host_rig.h"

namespace host_test {
namespace {

using test_support::PrintTo;

struct GuestFault {
  const char* name;
  std::vector<uint8_t> code;  // kel.BAB, a .COM image
  const char* fault;
  uint16_t at;  // the offset of the faulting instruction in the image
};

class GuestFaultTest : public HostRig, public ::testing::WithParamInterface<GuestFault> {};

TEST_P(GuestFaultTest, EndsTheClientAndTheRunAsAMachineFault) {
  const GuestFault& c = GetParam();
  write_file("kel.BAB", std::string(c.code.begin(), c.code.end()));
  setting("KEL_EM_TIMEOUT", "1");
  sys::FarPtr int61_before, int61_after;
  before_ = [&](pc::Machine& m) { int61_before = m.vector(0x61); };
  after_ = [&](pc::Machine& m) { int61_after = m.vector(0x61); };
  EXPECT_EQ(run(), 255) << err_;
  char offset[16];
  std::snprintf(offset, sizeof offset, ":%04X (", 0x100 + c.at);
  const std::string line = std::string("kel_em: machine fault: ") + c.fault + " at ";
  const size_t at = err_.find(line);
  ASSERT_NE(at, std::string::npos) << err_;
  EXPECT_EQ(err_.substr(at + line.size() + 4, 7), offset) << err_;
  char bytes[8];
  std::snprintf(bytes, sizeof bytes, "%02X ", c.code[c.at]);
  EXPECT_EQ(err_.substr(at + line.size() + 11, 3), bytes) << err_;
  EXPECT_NE(err_.find("program kel.BAB ended by a machine fault"), std::string::npos) << err_;
  EXPECT_TRUE(int61_after == int61_before) << "the host put its vector back";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, GuestFaultTest,
    ::testing::Values(GuestFault{"invalid_opcode", {0x90, 0x0F, 0x0B}, "an invalid opcode", 1},
                      // XOR CX,CX; DIV CX
                      GuestFault{"divide_error", {0x31, 0xC9, 0xF7, 0xF1}, "a divide error", 2},
                      // JMP $
                      GuestFault{
                          "runaway_loop", {0xEB, 0xFE}, "a program ran past KEL_EM_TIMEOUT", 0},
                      // CLI; HLT
                      GuestFault{"halt_for_ever",
                                 {0xFA, 0xF4},
                                 "HLT with interrupts disabled, which waits for ever",
                                 1}),
    test_support::CaseName());

}  // namespace
}  // namespace host_test
