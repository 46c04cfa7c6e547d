// A DOS client on the processor that hooks INT 1Ch, INT 10h and the mouse
// event handler and chains each to the handler before it (tests/pc/cpu/
// hooks.asm): calls go from native code into guest code and back out through
// the same chains, and the host still does its part behind each hook.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/host_rig.h"

namespace host_test {
namespace {

// HOOKS.OUT: what the client counted and read.
struct HooksOut {
  uint16_t ticks, video_calls, mouse_events;
  uint8_t char_read, unused;
  uint16_t pen_x, pen_y;
};

class GuestHooksTest : public HostRig {};

TEST_F(GuestHooksTest, HookedInterruptsAndTheMouseHandlerChainToTheHost) {
  fs::copy_file(fs::path(CPU_TEST_PROGRAM_DIR) / "hooks.bin", dir_ / "kel.BAB");
  sys::FarPtr tick_before, video_before, tick_after, video_after;
  before_ = [&](pc::Machine& m) {
    tick_before = m.vector(0x1C);
    video_before = m.vector(0x10);
  };
  after_ = [&](pc::Machine& m) {
    tick_after = m.vector(0x1C);
    video_after = m.vector(0x10);
  };
  // Away from the centre, where the driver starts: a move.
  script("sync\nmouse 40 150\nwait 1\n");
  ASSERT_EQ(run(), 0) << err_;

  std::error_code ec;
  ASSERT_EQ(fs::file_size(dir_ / "HOOKS.OUT", ec), sizeof(HooksOut)) << err_;
  HooksOut out;
  std::ifstream(dir_ / "HOOKS.OUT", std::ios::binary)
      .read(reinterpret_cast<char*>(&out), sizeof out);
  EXPECT_GE(out.ticks, 5) << "the host's timer hook chained to the client's";
  EXPECT_EQ(out.video_calls, 1);
  EXPECT_EQ(out.char_read, 'A') << "the client's INT 10h hook chained to the host's";
  EXPECT_GE(out.mouse_events, 1);
  // The client's mouse handler chained to the host's, which moved the pen.
  EXPECT_EQ(out.pen_x, 40);
  EXPECT_EQ(out.pen_y, 150);
  EXPECT_TRUE(tick_after == tick_before);
  EXPECT_TRUE(video_after == video_before);
}

}  // namespace
}  // namespace host_test
