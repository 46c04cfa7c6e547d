// The light pen in headless runs of kel_em with kelcall as its client: the
// script moves the mouse and works its buttons while kelcall waits at its
// key lines, and takes the screenshots; kelcall's file shows what services
// 19, 31, 0 and 22 answered and the BIOS tick count between them. The press
// and release counts of mouse functions 5 and 6, which kelcall cannot call,
// are tested in-process (tests/host/mouse_hook_test.cpp).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "kel_em_run.h"
#include "tests/support/case_name.h"
#include "tests/support/kelcall_output.h"
#include "tests/support/pointer_rig.h"

namespace client_test {
namespace {

using host_test::AdapterSetup;
using host_test::arrow_pixels;
using host_test::Pixel;
using host_test::pixels_not;
using host_test::Screen;
using test_support::peeked_dword;
using test_support::PrintTo;

// The lines that start with `command`, in order.
std::vector<std::string> lines_of(const std::string& out, const std::string& command) {
  std::vector<std::string> found;
  for (const std::string& line : test_support::kelcall_lines(out)) {
    if (line.rfind(command + " ", 0) == 0) found.push_back(line);
  }
  return found;
}

::testing::AssertionResult starts(const std::string& line, const std::string& prefix) {
  if (line.rfind(prefix, 0) == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << line << "\ndoes not start with\n" << prefix;
}

class LightPenByKelcall : public ::testing::TestWithParam<AdapterSetup> {
 protected:
  bool shot(const char* name, pc::Picture& p) const { return read_png(drive_.dir() / name, p); }
  KelEmDrive drive_{"light_pen_kelcall_test", KELCALL_PATH};
};

// The mouse over the screen: the pen's position is the mouse's in MO5
// pixels on every adapter (Hercules too), and the arrow's tip is on it.
TEST_P(LightPenByKelcall, ThePenIsWhereTheMouseIsAndTheArrowPointsThere) {
  const AdapterSetup& setup = GetParam();
  drive_.write("KELCALL.TXT",
               "put 14          # no text cursor in the pictures\n"
               "key             # the mouse moves: the pen is on the screen\n"
               "call 19         # the poll shows the pointer\n"
               "key             # a move while it is shown brings it under the mouse\n"
               "call 19\n"
               "key\n"
               "call 19\n");
  ASSERT_EQ(drive_.run(setup,
                       "sync\nmouse 20 30\nkey Enter\n"
                       "sync\nmouse 150 80\nsync\nshot middle.png\nkey Enter\n"
                       "sync\nmouse 319 199\nsync\nshot corner.png\nkey Enter\n"),
            0)
      << drive_.read("stderr");
  const std::vector<std::string> polls = lines_of(drive_.read("KELCALL.OUT"), "19");
  ASSERT_EQ(polls.size(), 3u) << drive_.read("KELCALL.OUT");
  EXPECT_TRUE(starts(polls[0], "19 AX=1300 BX=0000 CX=001E DX=0000 SI=0014 DI=0000 "));
  EXPECT_TRUE(starts(polls[1], "19 AX=1300 BX=0000 CX=0050 DX=0000 SI=0096 DI=0000 "));
  EXPECT_TRUE(starts(polls[2], "19 AX=1300 BX=0000 CX=00C7 DX=0000 SI=013F DI=0000 "));
  for (const std::string& poll : polls) EXPECT_NE(poll.find(" CF=1 "), std::string::npos) << poll;
  struct Shot {
    const char* file;
    int shape, x, y;
  };
  for (const Shot& s : {Shot{"middle.png", 1, 150, 80}, Shot{"corner.png", 4, 319, 199}}) {
    pc::Picture p;
    ASSERT_TRUE(shot(s.file, p)) << s.file;
    EXPECT_EQ(pixels_not(p, setup.screen, host_test::adapter_rgb(setup.screen, 0)),
              arrow_pixels(s.shape, s.x, s.y))
        << s.file;
    EXPECT_EQ(host_test::mo5_pixel(p, setup.screen, s.x, s.y),
              setup.screen == Screen::kHercules ? host_test::kHerculesLit
                                                : host_test::adapter_rgb(setup.screen, 3))
        << "the tip in the foreground colour";
  }
}

// Over a drawing: the picture with the pointer differs from the picture of
// the planes only in the pointer's 16 x 8 block, the planes do not hold it
// (service 0 reads the plane's colour under the tip), and erased it leaves
// the picture of the planes.
TEST_P(LightPenByKelcall, ThePointerIsNeverInThePlanes) {
  const AdapterSetup& setup = GetParam();
  drive_.write("KELCALL.TXT",
               "put 14\n"
               "call 22 SI=2 CX=1          # points and lines in colour 2\n"
               "call 12 SI=319 CL=199      # a line through the pointer's block\n"
               "call 34 SI=150 CX=90 BX=4  # and a circle round the tip\n"
               "key                        # the picture of the planes\n"
               "call 19\n"
               "key                        # the pointer at (150, 90)\n"
               "call 0 SI=150 CL=90        # the planes under its tip\n"
               "ticks 10                   # the flash is over\n"
               "key\n");
  ASSERT_EQ(drive_.run(setup,
                       "sync\nshot planes.png\nmouse 100 60\nkey Enter\n"
                       "sync\nmouse 150 90\nsync\nshot pointer.png\nkey Enter\n"
                       "sync\nshot erased.png\nkey Enter\n"),
            0)
      << drive_.read("stderr");
  pc::Picture planes, pointer, erased;
  ASSERT_TRUE(shot("planes.png", planes));
  ASSERT_TRUE(shot("pointer.png", pointer));
  ASSERT_TRUE(shot("erased.png", erased));
  std::set<Pixel> differing;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      if (host_test::mo5_pixel(pointer, setup.screen, x, y) !=
          host_test::mo5_pixel(planes, setup.screen, x, y)) {
        differing.insert({x, y});
      }
    }
  }
  EXPECT_FALSE(differing.empty());
  for (const Pixel& p : differing) {
    EXPECT_TRUE(p.first >= 144 && p.first < 160 && p.second >= 90 && p.second < 98)
        << p.first << "," << p.second << " is outside the pointer's block";
  }
  EXPECT_TRUE(erased.pixels == planes.pixels);
  const std::vector<std::string> points = lines_of(drive_.read("KELCALL.OUT"), "0");
  ASSERT_EQ(points.size(), 1u);
  // Not set, on background 0, where the picture shows the tip.
  EXPECT_TRUE(starts(points[0], "0 AX=00FF "));
}

INSTANTIATE_TEST_SUITE_P(Adapters, LightPenByKelcall,
                         ::testing::Values(host_test::kVga, host_test::kEga, host_test::kCga,
                                           host_test::kHercules),
                         test_support::CaseName());

class LightPenEdgesByKelcall : public ::testing::Test {
 protected:
  KelEmDrive drive_{"light_pen_kelcall_test", KELCALL_PATH};
};

// The right button's release switching the flash off and on, a mouse left
// still for more than 38 ticks, and the button call's pacing.
TEST_F(LightPenEdgesByKelcall, TheFlashSwitchStillnessAndPacing) {
  drive_.write("KELCALL.TXT",
               "key             # a right click\n"
               "call 22 SI=0 CX=12\n"
               "key             # another\n"
               "call 22 SI=9 CX=12\n"
               "ticks 39\n"
               "call 19\n"
               "peek 0x40 0x6C 4\n"
               "call 31         # the first: at once\n"
               "peek 0x40 0x6C 4\n"
               "call 31\n"
               "peek 0x40 0x6C 4\n");
  ASSERT_EQ(
      drive_.run(host_test::kEga,
                 "sync\nmouse 123 45\nclick right\nkey Enter\nsync\nclick right\nkey Enter\n"),
      0)
      << drive_.read("stderr");
  const std::string out = drive_.read("KELCALL.OUT");
  const std::vector<std::string> flash = lines_of(out, "22");
  ASSERT_EQ(flash.size(), 2u);
  EXPECT_NE(flash[0].find(" SI=0000 "), std::string::npos) << "a release switched it to 0";
  EXPECT_NE(flash[1].find(" SI=0009 "), std::string::npos) << "the next one back to 9";
  const std::vector<std::string> position = lines_of(out, "19");
  ASSERT_EQ(position.size(), 1u);
  EXPECT_TRUE(starts(position[0], "19 AX=1300 BX=0000 CX=FFFF DX=0000 SI=FFFF DI=0000 "));
  EXPECT_NE(position[0].find(" CF=0 "), std::string::npos);
  const std::vector<std::string> buttons = lines_of(out, "31");
  ASSERT_EQ(buttons.size(), 2u);
  for (const std::string& b : buttons) {
    EXPECT_TRUE(starts(b, "31 AX=1F00"));
    EXPECT_NE(b.find(" CF=0 "), std::string::npos);
  }
  const std::vector<std::string> ticks = lines_of(out, "peek");
  ASSERT_EQ(ticks.size(), 3u);
  EXPECT_EQ(peeked_dword(ticks[1]), peeked_dword(ticks[0]));
  EXPECT_EQ(peeked_dword(ticks[2]) - peeked_dword(ticks[1]), 2u);
}

// A drawing service during a flash takes the pointer away at once; the next
// poll brings it back.
TEST_F(LightPenEdgesByKelcall, ADrawingServiceEndsAFlash) {
  drive_.write("KELCALL.TXT",
               "put 14\n"
               "key\n"
               "call 19\n"
               "key\n"
               "call 21\n"
               "call 2 SI=7999 AL=0x40     # a couleur byte far from the pointer\n"
               "key\n"
               "call 19\n"
               "key\n");
  ASSERT_EQ(drive_.run(host_test::kEga,
                       "sync\nmouse 60 70\nkey Enter\nsync\nmouse 61 70\nsync\nshot flash.png\n"
                       "key Enter\nsync\nshot drawn.png\nkey Enter\nsync\nshot poll.png\n"
                       "key Enter\n"),
            0)
      << drive_.read("stderr");
  const uint32_t black = host_test::adapter_rgb(Screen::kEga, 0);
  pc::Picture p;
  ASSERT_TRUE(read_png(drive_.dir() / "flash.png", p));
  EXPECT_EQ(pixels_not(p, Screen::kEga, black), arrow_pixels(1, 61, 70));
  ASSERT_TRUE(read_png(drive_.dir() / "drawn.png", p));
  EXPECT_TRUE(pixels_not(p, Screen::kEga, black).empty());
  ASSERT_TRUE(read_png(drive_.dir() / "poll.png", p));
  EXPECT_EQ(pixels_not(p, Screen::kEga, black), arrow_pixels(1, 61, 70));
}

struct NoPen {
  const char* name;
  const char* mouse;   // KEL_EM_MOUSE
  const char* option;  // kel_em's argument, or null
};

class NoPenByKelcall : public ::testing::TestWithParam<NoPen> {
 protected:
  KelEmDrive drive_{"light_pen_kelcall_test", KELCALL_PATH};
};

// No mouse driver, or /NM: the pen is never there, nothing is drawn for it,
// INT 33h is left as it was, and the drawing services work.
TEST_P(NoPenByKelcall, ThePenIsNeverThereAndNothingIsDrawn) {
  const NoPen& c = GetParam();
  drive_.write("KELCALL.TXT",
               "put 14\n"
               "key\n"
               "call 19\n"
               "call 31\n"
               "call 22 SI=2 CX=1\n"
               "call 5 SI=10 CL=20\n"
               "peek 0 0xCC 4\n"
               "key\n");
  std::vector<std::string> options;
  if (c.option != nullptr) options.push_back(c.option);
  ASSERT_EQ(drive_.run(host_test::kEga,
                       "sync\nmouse 100 100\nclick left\nmouse 101 100\nkey Enter\n"
                       "sync\nshot shot.png\nkey Enter\n",
                       {std::string("KEL_EM_MOUSE=") + c.mouse}, options),
            0)
      << drive_.read("stderr");
  const std::string out = drive_.read("KELCALL.OUT");
  const std::vector<std::string> position = lines_of(out, "19");
  ASSERT_EQ(position.size(), 1u) << out;
  EXPECT_TRUE(starts(position[0], "19 AX=1300 BX=0000 CX=FFFF DX=0000 SI=FFFF DI=0000 "));
  EXPECT_NE(position[0].find(" CF=0 "), std::string::npos);
  const std::vector<std::string> button = lines_of(out, "31");
  ASSERT_EQ(button.size(), 1u);
  EXPECT_TRUE(starts(button[0], "31 AX=1F00"));
  EXPECT_NE(button[0].find(" CF=0 "), std::string::npos);
  const std::vector<std::string> vector = lines_of(out, "peek");
  ASSERT_EQ(vector.size(), 1u);
  EXPECT_EQ(peeked_dword(vector[0]) == 0, std::string(c.mouse) == "off") << vector[0];
  pc::Picture p;
  ASSERT_TRUE(read_png(drive_.dir() / "shot.png", p));
  EXPECT_EQ(pixels_not(p, Screen::kEga, host_test::adapter_rgb(Screen::kEga, 0)),
            (std::set<Pixel>{{10, 20}}))
      << "the point, and no pointer";
}

INSTANTIATE_TEST_SUITE_P(Machines, NoPenByKelcall,
                         ::testing::Values(NoPen{"no_driver", "off", nullptr},
                                           NoPen{"nm", "on", "/NM"}),
                         test_support::CaseName());

}  // namespace
}  // namespace client_test
