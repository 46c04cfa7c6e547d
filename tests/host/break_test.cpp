// Ctrl+C and Ctrl-Break against the host: INT 23h is the host's from its
// start to its end. A break that DOS sees at one of the host's own calls is
// ignored (the host must not end with its vectors in place); one that DOS
// sees at a call of the client ends the client, and the host carries on.
#include <gtest/gtest.h>

#include <string>

#include "host/shell/host_main.h"
#include "host_texts.h"
#include "pc/input/key_codes.h"
#include "pc/input/keyboard.h"
#include "pc/input/keyboard_buffer.h"
#include "sys/machine.h"
#include "tests/support/host_rig.h"

namespace host_test {
namespace {

constexpr uint16_t kCtrlC = 0x2E03;
constexpr uint8_t kCtrl = 0x04;  // the Ctrl bit of the shift state

class BreakTest : public HostRig {
 protected:
  BreakTest() {
    before_ = [this](pc::Machine& m) {
      dos_break_ = m.vector(0x23);
      if (typed_before_start_) pc::KeyboardBuffer(m.memory()).put(kCtrlC);
      if (ctrl_break_before_start_) m.keyboard().tap(pc::key::kScrollLock, kCtrl);
    };
    after_ = [this](pc::Machine& m) { after_run_ = m.vector(0x23); };
  }

  bool typed_before_start_ = false;
  bool ctrl_break_before_start_ = false;
  sys::FarPtr dos_break_;
  sys::FarPtr after_run_;
};

// A break waiting as the host starts is seen when it writes its banner: the
// host shows ^C, goes on and runs the client, and gives INT 23h back.
TEST_F(BreakTest, ABreakAtTheHostsOwnCallIsIgnored) {
  for (const bool ctrl_break : {false, true}) {
    SCOPED_TRACE(ctrl_break ? "Ctrl-Break" : "Ctrl+C");
    typed_before_start_ = !ctrl_break;
    ctrl_break_before_start_ = ctrl_break;
    bool ran = false;
    sys::FarPtr during;
    client([&] {
      ran = true;
      during = sys::vector_of(0x23);
      return 0;
    });
    EXPECT_EQ(run(), host::kExitClientRan) << err_;
    EXPECT_TRUE(ran) << out_;
    EXPECT_NE(out_.find("^C"), std::string::npos) << out_;
    EXPECT_EQ(err_.find("machine fault"), std::string::npos) << err_;
    EXPECT_FALSE(during == dos_break_);
    EXPECT_TRUE(after_run_ == dos_break_);
  }
}

// A Ctrl+C typed while the client writes with DOS ends the client there, as
// DOS's own INT 23h would; the host ends its run as after any client.
TEST_F(BreakTest, ABreakAtTheClientsCallEndsTheClient) {
  bool went_on = false;
  client([&] {
    pc::KeyboardBuffer(machine().memory()).put(kCtrlC);
    sys::Regs r;
    r.ah() = 0x02;
    r.dl() = 'x';
    sys::int86(0x21, r);
    went_on = true;
    return 0;
  });
  EXPECT_EQ(run(), host::kExitClientRan) << err_;
  EXPECT_FALSE(went_on);
  EXPECT_EQ(out_, as_console(banner_text() + "^C\n")) << out_;
  EXPECT_EQ(err_.find("machine fault"), std::string::npos) << err_;
  EXPECT_TRUE(after_run_ == dos_break_);
}

}  // namespace
}  // namespace host_test
