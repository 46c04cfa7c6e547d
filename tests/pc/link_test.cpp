// Programs running as child processes over the client link: requests,
// callbacks into the child, memory, and the ways a child can end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "pc/link/child_launcher.h"
#include "pc/machine.h"
#include "pc/runtime/program_runtime.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr uint16_t kPsp = 0x3000;
constexpr uint16_t kBlock = 0x1000;

class LinkTest : public ::testing::Test {
 protected:
  explicit LinkTest()
      : m_({.adapter = pc::AdapterKind::kEga}), programs_(m_), launcher_(programs_) {
    m_.log().set_sink([this](const std::string& line) { log_ += line + "\n"; });
    m_.set_vector(0x61, m_.add_routine("link test service", [this](sys::Regs& f) { service(f); }));
  }

  void service(sys::Regs& f) {
    switch (f.ah()) {
      case 0x00:
        f.al() = mode_;
        break;
      case 0x01:
        f.cx = uint16_t(f.cx + 1);
        f.set_carry(false);
        break;
      case 0x02: {
        sys::Regs r;
        r.bx = 21;
        m_.call_interrupt_handler(sys::far_ptr(f.si, f.di), r);
        f.bx = r.bx;
        f.dx = r.dx;
        break;
      }
      case 0x03:
        f.dx = 0x7777;
        break;
      case 0x04:
        if (++loops_ == 5) pc::end_running_program(3);  // as DOS ends a program
        break;
    }
  }

  pc::LaunchResult run(const char* path, uint8_t mode, uint16_t block = kBlock) {
    mode_ = mode;
    return launcher_.run(path, kPsp, block);
  }

  pc::Machine m_;
  pc::ProgramRuntime programs_;
  pc::ChildLauncher launcher_;
  std::string log_;
  uint8_t mode_ = 0;
  int loops_ = 0;
};

TEST_F(LinkTest, ChildRequestsCallbacksAndMemory) {
  const pc::LaunchResult r = run(LINK_PROBE_PATH, 0);
  EXPECT_EQ(r.dos_error, 0);
  EXPECT_EQ(r.return_code, 42) << log_;
  EXPECT_EQ(m_.memory().bytes()[0x20010], 0x5A);
  // The write to A000 went through the EGA's graphics controller: every plane
  // got the byte, and a read loads it from plane 0.
  EXPECT_EQ(m_.memory().read8(0xA0000), 0xFF);
  EXPECT_EQ(m_.memory().bytes()[0xA0000], 0x00);
  // The far data was built in the machine's memory after the PSP.
  EXPECT_EQ(std::memcmp(m_.memory().bytes() + (kPsp + 16) * 16, "link", 4), 0);
}

TEST_F(LinkTest, ChildThatDiesEndsAndTheMachineCarriesOn) {
  EXPECT_EQ(run(LINK_PROBE_PATH, 1).return_code, 0xFF);
  EXPECT_NE(log_.find("died"), std::string::npos);
  EXPECT_EQ(run(LINK_PROBE_PATH, 3).return_code, 7);
}

TEST_F(LinkTest, MachineEndsAChildThatLoops) {
  EXPECT_EQ(run(LINK_PROBE_PATH, 2).return_code, 3);
  EXPECT_EQ(loops_, 5);
}

TEST_F(LinkTest, ChildThatSendsGarbageEnds) {
  EXPECT_EQ(run(LINK_GARBAGE_PATH, 0).return_code, 0xFF);
  EXPECT_NE(log_.find("does not know"), std::string::npos);
  EXPECT_EQ(run(LINK_PROBE_PATH, 3).return_code, 7);
}

// A child that writes entry-address requests on its link page itself, past
// its runtime's table, ends as a machine fault at its share; the machine
// goes on (the routine segment once filled, and kel_em aborted).
TEST_F(LinkTest, AChildThatFloodsTheMachineWithEntryPointsEndsAtItsShare) {
  const size_t live = m_.routines().live_count();
  EXPECT_EQ(run(LINK_GARBAGE_PATH, 1).return_code, 0xFF);
  EXPECT_NE(log_.find("asked for entry point 64; a program has at most 64"), std::string::npos)
      << log_;
  EXPECT_EQ(m_.routines().live_count(), live) << "its routines went with it";
  EXPECT_EQ(run(LINK_PROBE_PATH, 3).return_code, 7);
}

TEST_F(LinkTest, FilesThatAreNoProgramsAreRefused) {
  const test_support::TempDir dir("link_test");
  const auto text = dir / "KEL.BAB";
  std::ofstream(text) << "not a program\n";
  EXPECT_FALSE(launcher_.is_program(text.string()));
  EXPECT_TRUE(launcher_.is_program(LINK_PROBE_PATH));
  // An executable that never says hello is not one of this machine's programs.
  EXPECT_EQ(launcher_.run(STRANGER_PATH, kPsp, kBlock).dos_error, 11);
  EXPECT_EQ(log_.find("machine fault"), std::string::npos) << log_;
#if !defined(KEL_SANITIZED)
  // A dynamic one is stopped at its loader's first look for a file, before
  // any of its code runs.
  const auto dynamic = dir / "TRUE.EXE";
  std::filesystem::copy_file("/bin/true", dynamic);
  const pc::LaunchResult r = launcher_.run(dynamic.string(), kPsp, kBlock);
  EXPECT_EQ(r.dos_error, 0);
  EXPECT_EQ(r.return_code, 0xFF);
  EXPECT_NE(log_.find("machine fault: program TRUE.EXE made the system call "), std::string::npos)
      << log_;
  EXPECT_NE(log_.find("program TRUE.EXE ended by a machine fault"), std::string::npos) << log_;
#endif
}

// However a child ends (its main returns, it dies, it breaks the link, it
// floods it, it is no program, the filter stops it), the machine keeps no
// descriptor of its start and no process of it.
TEST_F(LinkTest, NoDescriptorOrProcessOfAChildOutlivesIt) {
  const auto open_descriptors = [] {
    size_t n = 0;
    for ([[maybe_unused]] const auto& fd : std::filesystem::directory_iterator("/proc/self/fd"))
      ++n;
    return n;
  };
  const auto children = [] {
    std::ifstream list("/proc/self/task/" + std::to_string(getpid()) + "/children");
    std::string all;
    std::getline(list, all);
    return all;
  };
  const size_t before = open_descriptors();
  run(LINK_PROBE_PATH, 3);
  run(LINK_PROBE_PATH, 1);
  run(LINK_GARBAGE_PATH, 0);
  run(LINK_GARBAGE_PATH, 1);
  launcher_.run(STRANGER_PATH, kPsp, kBlock);
  launcher_.run("/bin/true", kPsp, kBlock);
  EXPECT_EQ(open_descriptors(), before);
  EXPECT_EQ(children(), "");
}

TEST_F(LinkTest, BlockTooSmallForTheProgram) {
  EXPECT_EQ(run(LINK_PROBE_PATH, 3, 16).dos_error, 8);
  EXPECT_EQ(run(LINK_PROBE_PATH, 3, 18).return_code, 7);
}

}  // namespace
