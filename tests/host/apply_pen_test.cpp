// One point through each pen (service 5 after service 22 selector 1): what
// the planes then hold, `collision`, and what the adapter shows, with the
// MO5's colour bleeding and with the /B option, which shows the one pixel.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "graphics_rig.h"
#include "tests/support/case_name.h"
#include "tests/support/text_rig.h"

namespace host_test {
namespace {

using test_support::PrintTo;

constexpr uint16_t kGroup = 401;  // line 10, pixels 8..15
constexpr uint8_t kLine = 10;

struct Shown {
  uint8_t hi, lo;  // adapter colours of the group's set and clear pixels
};

struct PenCase {
  const char* name;
  uint8_t couleur;  // planted with forme 0x81 (pixels 8 and 15 set)
  bool colour_lock;
  bool remap;     // colour_map[3] = 12 before the pen is chosen
  uint16_t pen;   // service 22 selector 1
  uint8_t x;      // the point (x, 10)
  uint8_t forme;  // then in the planes
  uint8_t couleur_after;
  uint8_t collision;
  Shown ega, cga;  // the group with bleeding
  // The one pixel with /B: its adapter colour on EGA and CGA, lit on Hercules.
  uint8_t ega_pixel, cga_pixel;
  bool hercules_lit;
};

// The planted group shows 3 on 1 on EGA, and on CGA 3 on 2 (colour_map[1]),
// the pair that the colour record then holds. CGA's colour_map is 0, 2, 1, 3
// repeated, its alt_colour 2, 3, 0, 1.
constexpr PenCase kCases[] = {
    // Foreground 2: every set pixel of the group takes it.
    {"foreground_recolours_the_group",
     0x31,
     false,
     false,
     2,
     10,
     0xA1,
     0x21,
     0,
     {2, 1},
     {1, 2},
     2,
     1,
     true},
    // 9 and 5 are both CGA colour 2: the new pixels take alt_colour[2] = 0.
    {"foreground_on_a_background_of_its_adapter_colour",
     0x35,
     false,
     false,
     9,
     10,
     0xA1,
     0x95,
     0,
     {9, 5},
     {0, 2},
     9,
     0,
     true},
    // ... unless the background is the same MO5 colour.
    {"foreground_on_its_own_colour",
     0x35,
     false,
     false,
     5,
     10,
     0xA1,
     0x55,
     0,
     {5, 5},
     {2, 2},
     5,
     2,
     true},
    // Exclusive-or through colour_map on EGA, the record on CGA.
    {"exclusive_or_sets_a_clear_pixel",
     0x31,
     false,
     true,
     0x80,
     10,
     0xA1,
     0x31,
     0x00,
     {12, 1},
     {3, 2},
     1 ^ 15,
     2 ^ 3,
     true},
    {"exclusive_or_clears_a_set_pixel_and_collides",
     0x31,
     false,
     true,
     0x80,
     8,
     0x01,
     0x31,
     0x80,
     {12, 1},
     {3, 2},
     3 ^ 15,
     3 ^ 3,
     false},
    // Colour lock: the pixel is cleared, the nibbles shown as they are.
    {"colour_lock_clears_instead",
     0x31,
     true,
     true,
     0x80,
     8,
     0x01,
     0x31,
     0x00,
     {3, 1},
     {3, 2},
     3 ^ 15,
     3 ^ 3,
     false},
    {"colour_lock_leaves_a_clear_pixel_clear",
     0x31,
     true,
     true,
     0x80,
     10,
     0x81,
     0x31,
     0x00,
     {3, 1},
     {3, 2},
     1 ^ 15,
     2 ^ 3,
     true},
    // -6 paints background colour 5; with /B the pixel shows it, and on
    // Hercules any colour but inversion lights a pixel.
    {"background_clears_and_recolours",
     0x31,
     false,
     false,
     0xFFFA,
     8,
     0x01,
     0x35,
     0x00,
     {3, 5},
     {3, 2},
     5,
     2,
     true},
};

struct Variant {
  const char* name;
  AdapterSetup setup;
  bool no_bleed;
};

constexpr Variant kVariants[] = {
    {"ega", kEga, false},  {"cga", kCga, false},  {"hercules", kHercules, false},
    {"ega_b", kEga, true}, {"cga_b", kCga, true}, {"hercules_b", kHercules, true},
};

class PenTest : public GraphicsRig,
                public ::testing::WithParamInterface<std::tuple<Variant, PenCase>> {};

TEST_P(PenTest, OnePointAppliesThePen) {
  const auto& [variant, c] = GetParam();
  const Screen screen = variant.setup.screen;
  std::vector<std::string> options;
  if (variant.no_bleed) options.push_back("/B");
  run_graphics(variant.setup, options, [&](pc::Machine& m) {
    print({0x14});  // no text cursor over the picture
    write_forme(kGroup, 0x81);
    write_couleur(kGroup, c.couleur);
    if (c.colour_lock) print({0x1B, 0x75});
    if (c.remap) {
      sys::Regs r;
      r.si = 3;
      r.cx = 12;
      call_service(1, r);
    }
    set_pen(c.pen);
    take_collision();
    const pc::Picture before = picture_of(m);
    std::vector<uint8_t> colours_before;
    for (int x = 0; x < 320; ++x)
      colours_before.push_back(shown_colour(m, before, screen, x, kLine));

    draw_point(c.x, kLine);

    const host::HostData& h = host_record(m);
    EXPECT_EQ(h.planes.forme[kGroup], c.forme);
    EXPECT_EQ(h.planes.couleur[kGroup], c.couleur_after);
    EXPECT_EQ(take_collision(), c.collision);
    EXPECT_EQ(position(), Pixel(c.x, kLine));
    const pc::Picture after = picture_of(m);
    if (!variant.no_bleed) {
      const Shown want = screen == Screen::kCga ? c.cga : c.ega;
      EXPECT_TRUE(shows_group(after, screen, kGroup, c.forme, want.hi, want.lo));
      if (screen == Screen::kCga) {
        EXPECT_EQ(h.cga_record[kGroup], want.hi << 4 | want.lo);
      }
    }
    // Everything else on the line stays; with /B the pixel alone changes.
    for (int x = 0; x < 320; ++x) {
      if (x >= 8 && x < 16 && !variant.no_bleed) continue;
      uint8_t want = colours_before[size_t(x)];
      if (x == c.x) {
        want = screen == Screen::kEga   ? c.ega_pixel
               : screen == Screen::kCga ? c.cga_pixel
                                        : uint8_t(c.hercules_lit ? 1 : 0);
      }
      EXPECT_EQ(shown_colour(m, after, screen, x, kLine), want) << "x " << x;
    }
    for (int y : {kLine - 1, kLine + 1}) {
      for (int x = 0; x < 320; x += 7) {
        EXPECT_EQ(mo5_pixel(after, screen, x, y), mo5_pixel(before, screen, x, y)) << x << "," << y;
      }
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Pens, PenTest,
                         ::testing::Combine(::testing::ValuesIn(kVariants),
                                            ::testing::ValuesIn(kCases)),
                         test_support::CaseName());

class PointTest : public GraphicsRig, public ::testing::WithParamInterface<AdapterSetup> {};

// The second exclusive-or point undoes the first, and finds its pixel set.
TEST_P(PointTest, ExclusiveOrTwiceRestoresTheScreenAndCollides) {
  run_graphics(GetParam(), {}, [&](pc::Machine& m) {
    print({0x14});
    write_forme(kGroup, 0x81);
    write_couleur(kGroup, 0x31);
    set_pen(0x80);
    take_collision();
    const pc::Picture before = picture_of(m);
    draw_point(9, kLine);
    EXPECT_EQ(take_collision(), 0x00);
    EXPECT_FALSE(picture_of(m).pixels == before.pixels);
    draw_point(9, kLine);
    EXPECT_EQ(take_collision(), 0x40);
    EXPECT_EQ(host_record(m).planes.forme[kGroup], 0x81);
    EXPECT_TRUE(picture_of(m).pixels == before.pixels);
    // collision collects until the client takes it.
    draw_point(8, kLine);
    draw_point(15, kLine);
    EXPECT_EQ(take_collision(), 0x81);
    EXPECT_EQ(take_collision(), 0x00);
  });
}

// Service 0 reads what service 5 drew: the foreground of a set pixel, and
// -(background + 1) for the clear pixels of the same group.
TEST_P(PointTest, Service0ReadsThePointsColour) {
  run_graphics(GetParam(), {}, [&](pc::Machine&) {
    write_couleur(kGroup, 0x01);
    set_pen(5);
    draw_point(12, kLine);
    for (const auto& [x, colour] : {std::pair{12, 5}, std::pair{13, -2}, std::pair{8, -2}}) {
      sys::Regs r;
      r.si = uint16_t(x);
      r.cl() = kLine;
      EXPECT_EQ(int8_t(call_service(0, r).al()), colour) << "x " << x;
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Adapters, PointTest, ::testing::Values(kCga, kEga, kHercules),
                         test_support::CaseName());

// With /NB the adapter shows every point in the one colour of the
// monochrome display: 7 on EGA, 3 on CGA, pixel or group.
TEST_F(GraphicsRig, MonochromePointsTakeTheMonochromeColour) {
  for (const bool no_bleed : {false, true}) {
    for (const AdapterSetup& setup : {kEga, kCga}) {
      SCOPED_TRACE(std::string(setup.name) + (no_bleed ? " /B" : ""));
      std::vector<std::string> options = {"/NB"};
      if (no_bleed) options.push_back("/B");
      run_graphics(setup, options, [&](pc::Machine& m) {
        set_pen(2);
        draw_point(100, 100);
        EXPECT_EQ(m.video().read_pixel(100, 100), setup.screen == Screen::kEga ? 7 : 3);
        EXPECT_EQ(m.video().read_pixel(101, 100), 0);
      });
    }
  }
}

}  // namespace
}  // namespace host_test
