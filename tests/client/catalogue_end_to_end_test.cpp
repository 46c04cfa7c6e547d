// The installed catalogue, kel.BAB, run by kel_em's host (a child process, or
// a DOS program on the machine's processor) from a headless script: its
// picture, one move, and Escape.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "catalogue_view.h"
#include "channel_recorder.h"
#include "golden_picture.h"
#include "tests/support/case_name.h"
#include "tests/support/host_rig.h"
#include "tests/support/program_build.h"
#include "tests/support/screen_rig.h"

namespace client_test {
namespace {

using host_test::AdapterSetup;
using host_test::Screen;

class CatalogueEndToEnd : public host_test::HostRig,
                          public ::testing::WithParamInterface<AdapterSetup> {
 protected:
  CatalogueEndToEnd() {
    before_ = [this](pc::Machine& m) { recorder_.watch_dos(m); };
    std::filesystem::copy_file(test_programs::program(KEL_CATALOGUE_PATH), dir_ / "kel.BAB");
  }

  int run_script(const std::string& text) {
    script(text);
    setting("KEL_EM_ADAPTER", GetParam().machine);
    std::vector<std::string> arguments;
    if (GetParam().option != nullptr) arguments.push_back(GetParam().option);
    return run(arguments);
  }

  // Whether a write to the catalogue's text channel reached DOS, which a
  // host that draws the channel never lets happen.
  bool channel_writes_reached_dos() const {
    int channel = -1;
    for (const Event& e : recorder_.events()) {
      if (e.in.ah() == 0x3C && e.text == "nul" && !e.out.carry()) channel = e.out.ax;
      if (e.in.ah() == 0x40 && channel >= 0 && e.in.bx == channel) return true;
    }
    return false;
  }

  std::string shot(const char* name) const { return (dir_ / name).string(); }

  ChannelRecorder recorder_;
};

TEST_P(CatalogueEndToEnd, DrawnThenMovedThenLeft) {
  ASSERT_EQ(run_script("sync\nshot " + shot("first.png") + "\nkey Right\nsync\nshot " +
                       shot("moved.png") + "\nkey Esc\n"),
            0)
      << err_;
  EXPECT_FALSE(channel_writes_reached_dos()) << "the host let the text channel through to DOS";
  pc::Picture first, moved;
  ASSERT_TRUE(read_png(shot("first.png"), &first));
  ASSERT_TRUE(read_png(shot("moved.png"), &moved));
  EXPECT_TRUE(matches_golden(first, std::string("catalogue_") + GetParam().name));

  // After Right, entry 1's title shows highlighted (background colour 6)
  // and entry 0's plain (background 0): a space inside each title. Hercules
  // shows inverse text with its pixels inverted: the space all lit.
  const Screen s = GetParam().screen;
  const uint8_t inverse_space = s == Screen::kHercules ? 0xFF : 0x00;
  const uint16_t space0 = cell_offset(title_row(0), title_column(0) + 5, 4);
  const uint16_t space1 = cell_offset(title_row(1), title_column(1) + 5, 4);
  EXPECT_TRUE(host_test::shows_group(moved, s, space1, inverse_space, adapter_colour(s, 0),
                                     adapter_colour(s, 6)));
  EXPECT_TRUE(
      host_test::shows_group(moved, s, space0, 0, adapter_colour(s, 6), adapter_colour(s, 0)));
}

INSTANTIATE_TEST_SUITE_P(Adapters, CatalogueEndToEnd,
                         ::testing::Values(host_test::kVga, host_test::kEga, host_test::kCga,
                                           host_test::kHercules),
                         test_support::CaseName());

}  // namespace
}  // namespace client_test
