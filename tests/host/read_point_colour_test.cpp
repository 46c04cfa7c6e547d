// The colour of a point, as service 0 and the BIOS read-pixel function of
// the video hook give it: MO5 colour numbers read from the planes, whatever
// adapter colours show them.
#include <gtest/gtest.h>

#include <string>

#include "regs_match.h"
#include "tests/support/case_name.h"
#include "tests/support/screen_rig.h"

namespace host_test {
namespace {

using test_support::PrintTo;

struct PointCase {
  const char* name;
  uint16_t x, y;
  uint8_t forme, couleur;  // planted in the group of (x, y)
  uint8_t colour;          // AL: the point colour as a byte
};

class PointColourTest : public ScreenRig,
                        public ::testing::WithParamInterface<std::tuple<AdapterSetup, PointCase>> {
};

TEST_P(PointColourTest, Service0AndBiosReadPixelGiveMo5Colours) {
  const auto& [setup, c] = GetParam();
  run_client(setup, [&](pc::Machine&) {
    enter_graphics();
    if (c.x < 320 && c.y < 200) {
      const uint16_t offset = uint16_t(c.y * 40 + c.x / 8);
      write_forme(offset, c.forme);
      write_couleur(offset, c.couleur);
    }
    sys::Regs r;
    r.si = c.x;
    r.cl() = uint8_t(c.y);
    EXPECT_EQ(call_service(0, r).al(), c.colour) << "service 0";
    const sys::Regs caller = distinctive_registers(0x0D, 0x77, sys::kInterruptFlag);
    sys::Regs bios = caller;
    bios.cx = c.x;
    bios.dx = c.y;
    const sys::Regs asked = bios;
    sys::int86(0x10, bios);
    sys::Regs want = asked;
    want.al() = c.colour;
    EXPECT_TRUE(same_registers(bios, want)) << "INT 10h function 0Dh";
  });
}

// Foreground 5 on background 1 in a group whose first and third pixels are
// set; 15 on 15 at the screen's last group; and points off the screen.
constexpr PointCase kPoints[] = {
    {"set_pixel_gives_the_foreground", 8, 10, 0xA0, 0x51, 5},
    {"unset_pixel_gives_minus_background_plus_1", 9, 10, 0xA0, 0x51, 0xFE},
    {"third_pixel_set", 10, 10, 0xA0, 0x51, 5},
    {"last_pixel_of_the_screen_set", 319, 199, 0x01, 0xFF, 15},
    {"last_pixel_of_the_screen_unset", 319, 199, 0x00, 0xFF, 0xF0},
    {"first_pixel_background_0", 0, 0, 0x7F, 0x30, 0xFF},
    {"right_of_the_screen", 320, 0, 0, 0, 0xFF},
    {"below_the_screen", 0, 200, 0, 0, 0xFF},
    {"left_of_the_screen", 0xFFFF, 5, 0, 0, 0xFF},
};

INSTANTIATE_TEST_SUITE_P(Points, PointColourTest,
                         ::testing::Combine(::testing::Values(kCga, kEga, kHercules),
                                            ::testing::ValuesIn(kPoints)),
                         test_support::CaseName());

}  // namespace
}  // namespace host_test
