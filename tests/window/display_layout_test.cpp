#include "front/window/display_layout.h"

#include <gtest/gtest.h>

namespace {

struct LayoutCase {
  int window_w, window_h, picture_w, picture_h;
  front::DisplayMode mode;
  front::DisplayRect expected;
};

TEST(DisplayLayout, PlacesThePictureByScalingAndAspectCentredInBlack) {
  using front::Scaling;
  constexpr front::DisplayMode kSharp{Scaling::kSharpBilinear, true};
  constexpr front::DisplayMode kSharpSquare{Scaling::kSharpBilinear, false};
  constexpr front::DisplayMode kInteger{Scaling::kInteger, true};
  constexpr front::DisplayMode kIntegerSquare{Scaling::kInteger, false};
  const LayoutCase cases[] = {
      // Sharp-bilinear fills the window at 4:3, whatever the factor.
      {640, 480, 320, 200, kSharp, {0, 0, 640, 480}},
      {700, 500, 320, 200, kSharp, {17, 0, 666, 499}},
      {1920, 1080, 320, 200, kSharp, {240, 0, 1440, 1080}},
      {800, 600, 720, 348, kSharp, {0, 0, 800, 600}},
      {100, 300, 320, 200, kSharp, {0, 112, 100, 75}},
      // Square pixels: 320x200 at 16:10.
      {1000, 1000, 320, 200, kSharpSquare, {0, 187, 1000, 625}},
      // Integer: whole numbers down and across, 4:3 as nearly as they come.
      {640, 480, 320, 200, kInteger, {0, 40, 640, 400}},
      {1024, 768, 320, 200, kInteger, {32, 84, 960, 600}},
      {1600, 1200, 320, 200, kInteger, {0, 0, 1600, 1200}},  // 5 x 6: 4:3 exactly
      {1024, 768, 720, 348, kInteger, {152, 36, 720, 696}},
      // Integer with square pixels: the same factor both ways.
      {1024, 768, 320, 200, kIntegerSquare, {32, 84, 960, 600}},
      {700, 700, 320, 200, kIntegerSquare, {30, 150, 640, 400}},
      // Smaller than the picture: no whole factor, the largest rectangle.
      {300, 300, 320, 200, kInteger, {0, 37, 300, 225}},
      {0, 480, 320, 200, kSharp, {}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.window_w << "x" << c.window_h << " " << c.picture_w << "x"
                                    << c.picture_h << " mode " << int(c.mode.scaling)
                                    << (c.mode.aspect_correction ? " 4:3" : " square"));
    EXPECT_EQ(front::display_rect(c.window_w, c.window_h, c.picture_w, c.picture_h, c.mode),
              c.expected);
  }
}

// The first window: the largest whole multiple of the picture as shown that
// fits the room the desktop leaves.
TEST(DisplayLayout, TheFirstWindowIsTheLargestWholeMultipleThatFits) {
  const struct {
    int room_w, room_h, picture_w, picture_h;
    bool aspect;
    int w, h;
  } cases[] = {
      {1024 - 32, 768 - 64, 320, 200, true, 640, 480},
      {1920 - 32, 1080 - 64, 320, 200, true, 1280, 960},
      {1920 - 32, 1080 - 64, 320, 200, false, 1600, 1000},
      {1920 - 32, 1200 - 64, 720, 348, true, 1440, 1080},
      {600, 400, 720, 348, true, 720, 540},  // at least once
  };
  for (const auto& c : cases) {
    int w = 0, h = 0;
    front::fitting_window_size(c.room_w, c.room_h, c.picture_w, c.picture_h,
                               {front::Scaling::kSharpBilinear, c.aspect}, &w, &h);
    EXPECT_EQ(w, c.w) << c.room_w << "x" << c.room_h;
    EXPECT_EQ(h, c.h) << c.room_w << "x" << c.room_h;
  }
}

TEST(DisplayLayout, WindowPointsMapToPicturePixelsClampedAtTheBorders) {
  const front::DisplayRect r{32, 24, 960, 720};  // 320x200 three times wide
  struct PointCase {
    int wx, wy, px, py;
  };
  const PointCase cases[] = {
      {32, 24, 0, 0},
      {34, 27, 0, 0},
      {35, 28, 1, 1},
      {991, 743, 319, 199},
      {0, 0, 0, 0},
      {1023, 767, 319, 199},
      {32 + 480, 24 + 360, 160, 100},
  };
  for (const PointCase& c : cases) {
    int px = -1;
    int py = -1;
    front::picture_point_of_window(r, 320, 200, c.wx, c.wy, &px, &py);
    EXPECT_EQ(px, c.px) << c.wx << "," << c.wy;
    EXPECT_EQ(py, c.py) << c.wx << "," << c.wy;
  }
}

}  // namespace
