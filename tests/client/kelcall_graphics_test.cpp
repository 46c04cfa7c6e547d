// The graphics services as a client reaches them, through kelcall run by
// kel_em, and the screenshot checked pixel by pixel on every adapter: a
// point, the lines of the MO5's examples, circles of radius 0 and 1, a
// circle partly off the screen, exclusive-or twice, the inversions.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "kel_em_run.h"
#include "tests/support/case_name.h"
#include "tests/support/screen_rig.h"
#include "tests/support/text_rig.h"

namespace client_test {
namespace {

using host_test::AdapterSetup;
using host_test::Screen;

using Pixel = std::pair<int, int>;
using Pixels = std::set<Pixel>;

const char kLines[] =
    "put 14                      # no text cursor in the picture\n"
    "call 22 SI=2 CX=1           # foreground 2\n"
    "call 5 SI=10 CL=10\n"
    "call 22 SI=0 CX=6\n"
    "call 22 SI=0 CX=7\n"
    "call 12 SI=7 CL=2           # from (0, 0)\n"
    "call 5 SI=3 CL=20\n"
    "call 12 SI=12 CL=20         # from (3, 20)\n"
    "call 22 SI=30 CX=7          # from (0, 30)\n"
    "call 22 SI=0 CX=6\n"
    "call 12 SI=3 CL=33\n"
    "call 34 SI=100 CX=100 BX=1\n"
    "call 34 SI=120 CX=100 BX=0\n"
    "call 22 SI=123 CX=6\n"
    "call 34 SI=60 CX=150 BX=20\n"
    "call 34 SI=5 CX=150 BX=20   # partly off the screen\n"
    "call 22 SI=0 CX=6           # the circles kept x = 123\n"
    "call 22 SI=0x80 CX=1        # exclusive-or\n"
    "call 22 SI=0 CX=13\n"
    "call 5 SI=50 CL=50\n"
    "call 5 SI=50 CL=50\n"
    "call 22 SI=0 CX=13          # the second point found its pixel set\n"
    "call 14 DI=7230             # line 180, pixels 240..247\n"
    "call 33 BH=30 BL=20 CH=2 CL=1\n"
    "call 0 SI=10 CL=10\n"
    "call 0 SI=11 CL=10\n"
    "key\n";

// What the lines draw in foreground 2 and, inverted from the background,
// in the couleur plane's foreground 3; the two circles apart.
Pixels in_colour_2() {
  Pixels p = {{10, 10},   {1, 0},   {2, 1},    {3, 1},    {4, 1},     {5, 2},
              {6, 2},     {7, 2},   {1, 31},   {2, 32},   {3, 33},    {99, 100},
              {101, 100}, {99, 99}, {101, 99}, {99, 101}, {101, 101}, {120, 100}};
  for (int x = 3; x <= 12; ++x) p.insert({x, 20});
  return p;
}
Pixels in_colour_3() {
  Pixels p;
  for (int x = 240; x < 248; ++x) p.insert({x, 180});
  for (int y = 152; y < 160; ++y) {
    for (int x = 232; x < 248; ++x) p.insert({x, y});
  }
  return p;
}

bool in_box(const Pixel& p, int x0, int y0, int x1, int y1) {
  return p.first >= x0 && p.first <= x1 && p.second >= y0 && p.second <= y1;
}

uint32_t rgb_of(Screen s, uint8_t mo5) {
  return s == Screen::kHercules ? host_test::kHerculesLit
                                : host_test::adapter_rgb(s, host_test::mapped(s, mo5));
}

class KelcallGraphics : public ::testing::TestWithParam<AdapterSetup> {
 protected:
  KelEmDrive drive_{"kelcall_graphics_test", KELCALL_PATH};
};

TEST_P(KelcallGraphics, TheScreenshotShowsWhatTheServicesDrew) {
  const AdapterSetup& setup = GetParam();
  drive_.write("KELCALL.TXT", kLines);
  ASSERT_EQ(drive_.run(setup, "sync\nshot shot.png\nkey Enter\n"), 0) << drive_.read("stderr");
  pc::Picture p;
  ASSERT_TRUE(read_png(drive_.dir() / "shot.png", p)) << drive_.read("stderr");

  const Pixels colour_2 = in_colour_2(), colour_3 = in_colour_3();
  Pixels whole_circle, cut_circle;
  int wrong = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      const uint32_t shown = host_test::mo5_pixel(p, setup.screen, x, y);
      if (in_box({x, y}, 35, 125, 85, 175) || in_box({x, y}, 0, 125, 30, 175)) {
        if (shown == 0) continue;
        EXPECT_EQ(shown, rgb_of(setup.screen, 2)) << x << "," << y;
        (x >= 35 ? whole_circle : cut_circle).insert({x, y});
        continue;
      }
      uint32_t want = 0;
      if (colour_2.count({x, y}) != 0) want = rgb_of(setup.screen, 2);
      if (colour_3.count({x, y}) != 0) want = rgb_of(setup.screen, 3);
      if (shown != want && ++wrong <= 5) {
        ADD_FAILURE() << "pixel " << x << "," << y << " shows " << std::hex << shown;
      }
    }
  }
  // The circle partly off the screen shows the visible part of the whole
  // one, which is round: as wide as it is high, through its four ends.
  Pixels moved;
  for (const Pixel& c : whole_circle) {
    if (c.first - 55 >= 0) moved.insert({c.first - 55, c.second});
  }
  EXPECT_EQ(cut_circle, moved);
  for (const Pixel& end : {Pixel{40, 150}, Pixel{80, 150}, Pixel{60, 130}, Pixel{60, 170}}) {
    EXPECT_EQ(whole_circle.count(end), 1u) << end.first << "," << end.second;
  }

  const std::string out = drive_.read("KELCALL.OUT");
  for (const char* line :
       {"22 AX=1600 BX=0000 CX=0006 DX=0000 SI=007B", "22 AX=1600 BX=0000 CX=000D DX=0000 SI=0020",
        "0 AX=0002", "0 AX=00FF", "key 13\r\n"}) {
    EXPECT_NE(out.find(line), std::string::npos) << line << " in\n" << out;
  }
}

INSTANTIATE_TEST_SUITE_P(Adapters, KelcallGraphics,
                         ::testing::Values(host_test::kVga, host_test::kEga, host_test::kCga,
                                           host_test::kHercules),
                         test_support::CaseName());

}  // namespace
}  // namespace client_test
