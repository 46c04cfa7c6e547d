// The small services of INT 21h and the vectors DOS installs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "dos_fixture.h"
#include "pc/dos/psp.h"

namespace {

using dos_test::FarPtr;
using dos_test::Regs;
namespace psp = pc::dos::psp;

using DosServicesTest = dos_test::DosTest;

TEST_F(DosServicesTest, VersionIs330) {
  // AL is the major version and AH the minor one in decimal, so 3 and 30 read as 3.30.
  const Regs r = call(0x30);
  EXPECT_EQ(r.al(), 3);
  EXPECT_EQ(r.ah(), 30);
}

TEST_F(DosServicesTest, VectorsAreSetAndGot) {
  Regs set;
  set.al() = 0x61;
  set.ds = 0x1234;
  set.dx = 0x5678;
  call(0x25, set);
  // `FarPtr` takes the offset first, then the segment. Reading the machine's own table shows that
  // function 25h changed the real vector, not a private copy that 35h would hand back.
  EXPECT_EQ(m.vector(0x61), (FarPtr{0x5678, 0x1234}));
  Regs get;
  get.al() = 0x61;
  get = call(0x35, get);
  EXPECT_EQ(get.es, 0x1234);
  EXPECT_EQ(get.bx, 0x5678);
}

TEST_F(DosServicesTest, DosVectorsLeadToRoutines) {
  for (uint8_t v : {0x20, 0x21, 0x22, 0x23, 0x24, 0x28, 0x2F}) {
    EXPECT_NE(m.routines().find(m.vector(v)), nullptr) << int(v);
  }
  // The default critical error handler answers "fail".
  Regs r;
  m.int86(0x24, r);
  EXPECT_EQ(r.al(), 3);
}

TEST_F(DosServicesTest, UnknownFunctionsReturnZeroInAlAndAreLoggedOnce) {
  auto logged = [&] {
    return std::count_if(m.log().lines().begin(), m.log().lines().end(),
                         [](const std::string& l) { return l.find("77h") != std::string::npos; });
  };
  for (int i = 0; i < 2; ++i) {
    Regs r;
    // AL and the carry flag go in set, so a zero AL must have been written by the call and a set
    // carry must have been left alone.
    r.al() = 0x55;
    r.flags = sys::kCarryFlag;
    r = call(0x77, r);
    EXPECT_EQ(r.al(), 0);
    EXPECT_TRUE(r.carry());  // DOS 3 leaves the flags alone
  }
  EXPECT_EQ(logged(), 1);
}

TEST_F(DosServicesTest, TheCurrentDriveIsC) {
  // Drives count from 0 for A, which makes C number 2.
  EXPECT_EQ(call(0x19).al(), 2);
  Regs r;
  r.dl() = 2;
  EXPECT_EQ(call(0x0E, r).al(), 5);
}

TEST_F(DosServicesTest, TheBreakFlagIsKept) {
  Regs r;
  r.al() = 1;
  r.dl() = 1;
  call(0x33, r);
  // Clears DL, so the 1 that comes back can only be the stored flag.
  r = {};
  r.al() = 0;
  EXPECT_EQ(call(0x33, r).dl(), 1);
}

TEST_F(DosServicesTest, TheCurrentPspCanBeReadAndSet) {
  EXPECT_EQ(call(0x62).bx, dos.root_psp());
  EXPECT_EQ(call(0x51).bx, dos.root_psp());
  Regs r;
  r.bx = 0x2000;
  call(0x50, r);
  EXPECT_EQ(call(0x62).bx, 0x2000);
}

TEST_F(DosServicesTest, DosOwnPspHoldsTheStandardHandles) {
  const uint16_t root = dos.root_psp();
  // A segment times 16 is its linear address.
  const uint8_t* p = m.memory().bytes() + (uint32_t{root} << 4);
  // CD 20 is the INT 20h instruction.
  EXPECT_EQ(p[0], 0xCD);
  EXPECT_EQ(p[1], 0x20);
  // DOS is its own parent, which ends the chain of PSPs.
  EXPECT_EQ(m.memory().raw16((uint32_t{root} << 4) + psp::kPspParent), root);
  const uint8_t* jft = p + psp::kPspJobFileTable;
  // CON three times over one entry, then AUX and PRN, then nothing.
  EXPECT_EQ(jft[0], jft[1]);
  EXPECT_EQ(jft[1], jft[2]);
  EXPECT_NE(jft[3], jft[0]);
  EXPECT_NE(jft[4], jft[3]);
  for (int h = 5; h < 20; ++h) EXPECT_EQ(jft[h], 0xFF) << h;
  // Five handles share three open entries, as CON takes three of them.
  EXPECT_EQ(dos.open_files(), 3);
}

TEST(DosLifetime, VectorsStillLeadingToAGoneDosAreCleared) {
  test_support::TempDir dir;
  pc::Machine m;
  dos_test::FakeLauncher launcher(m);
  // Registered with the machine before DOS exists, so it outlives the inner block. Only vectors
  // that still lead into the destroyed DOS may be cleared, and 23h no longer does.
  const FarPtr mine = m.add_routine("a program's Ctrl+C handler", [](Regs&) {});
  {
    pc::Dos dos(m, dir.path(), launcher);
    dos.install();
    m.set_vector(0x23, mine);
  }
  EXPECT_TRUE(m.vector(0x21).is_null());
  EXPECT_TRUE(m.vector(0x20).is_null());
  EXPECT_EQ(m.vector(0x23), mine);
}

}  // namespace
