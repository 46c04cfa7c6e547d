#include "front/window/display_layout.h"

#include <gtest/gtest.h>

namespace {

struct LayoutCase {
  int window_w, window_h, picture_w, picture_h;
  front::DisplayRect expected;
};

TEST(DisplayLayout, ShowsThePictureAt4To3WholeTimesWhereItFitsCentredInBlack) {
  const LayoutCase cases[] = {
      // 320x200 doubled is 640 wide, shown 480 high: the window exactly.
      {640, 480, 320, 200, {0, 0, 640, 480}},
      // A little more room: still twice, centred.
      {700, 500, 320, 200, {30, 10, 640, 480}},
      // Three times fits in width and height.
      {1024, 768, 320, 200, {32, 24, 960, 720}},
      // Wide window: the height limits the factor.
      {1920, 500, 320, 200, {640, 10, 640, 480}},
      // Hercules 720x348 at its own width, 540 high.
      {800, 600, 720, 348, {40, 30, 720, 540}},
      // Smaller than the picture: the largest 4:3 rectangle.
      {400, 400, 720, 348, {0, 50, 400, 300}},
      {100, 300, 320, 200, {0, 112, 100, 75}},
      {0, 480, 320, 200, {}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.window_w << "x" << c.window_h << " " << c.picture_w << "x" << c.picture_h);
    EXPECT_EQ(front::display_rect(c.window_w, c.window_h, c.picture_w, c.picture_h), c.expected);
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
