/*
 * Computes picture placement in plain integers, with no window library involved. The shown height,
 * which stands in for the pixel height under aspect correction, is the base of both the scaling
 * and the first window size. The rectangle from display_rect() is then the input for prescale_of()
 * and for mapping window points back to picture pixels.
 */
#include "front/window/display_layout.h"

#include <algorithm>
#include <cmath>

namespace front {

namespace {

// The picture's height as shown at its width: 4:3, or its own.
int shown_height(int picture_width, int picture_height, const DisplayMode& mode) {
  return mode.aspect_correction ? picture_width * 3 / 4 : picture_height;
}

DisplayRect centred(int window_width, int window_height, int w, int h) {
  return {(window_width - w) / 2, (window_height - h) / 2, w, h};
}

// The largest rectangle of the shown aspect inside the window.
DisplayRect filled(int window_width, int window_height, int picture_width, int picture_height,
                   const DisplayMode& mode) {
  // Wide integers keep the products from overflowing. A 320x200 picture at 4:3 in a 1920x1080
  // window counts as 320x240: the width is min(1920, 1440), the height 1080, and centring puts it
  // at x = 240.
  const long long bw = picture_width;
  const long long bh = shown_height(picture_width, picture_height, mode);
  int w = int(std::min<long long>(window_width, window_height * bw / bh));
  int h = int(std::min<long long>(window_height, w * bh / bw));
  return centred(window_width, window_height, w, h);
}

}  // namespace

DisplayRect display_rect(int window_width, int window_height, int picture_width, int picture_height,
                         const DisplayMode& mode) {
  if (window_width <= 0 || window_height <= 0 || picture_width <= 0 || picture_height <= 0) {
    return {};
  }
  if (mode.scaling == Scaling::kSharpBilinear) {
    return filled(window_width, window_height, picture_width, picture_height, mode);
  }
  const double shown = shown_height(picture_width, picture_height, mode);
  // The tallest whole factor down whose nearest factor across keeps the
  // aspect and fits; 320x200 at 4:3 gets 2x2 (640x400), 3x3, 3x4, ... 5x6.
  for (int down = window_height / picture_height; down >= 1; --down) {
    // With 320x200 at 4:3 in 1920x1080, down starts at 5; 5 * 200 / 240 rounds to 4 across, giving
    // 1280x1000 at (320, 40).
    const int across = std::max(1, int(std::lround(down * picture_height / shown)));
    if (across * picture_width <= window_width) {
      return centred(window_width, window_height, across * picture_width, down * picture_height);
    }
  }
  // A window smaller than the picture: no whole factor fits.
  return filled(window_width, window_height, picture_width, picture_height, mode);
}

// Each axis is rounded down by itself: 320x200 shown at 1440x1080 gives 4 across and 5 down.
Prescale prescale_of(const DisplayRect& rect, int picture_width, int picture_height) {
  if (picture_width <= 0 || picture_height <= 0) return {};
  return {std::max(1, rect.width / picture_width), std::max(1, rect.height / picture_height)};
}

void fitting_window_size(int room_width, int room_height, int picture_width, int picture_height,
                         const DisplayMode& mode, int* width, int* height) {
  const int bw = picture_width;
  const int bh = shown_height(picture_width, picture_height, mode);
  // Starting at 1 gives one full picture even when the room is smaller. A room of 1888x1016 holds
  // 320x240 four times, so the window is 1280x960.
  int n = 1;
  while (bw * (n + 1) <= room_width && bh * (n + 1) <= room_height) ++n;
  *width = bw * n;
  *height = bh * n;
}

void picture_point_of_window(const DisplayRect& rect, int picture_width, int picture_height, int wx,
                             int wy, int* px, int* py) {
  if (rect.width <= 0 || rect.height <= 0) {
    *px = 0;
    *py = 0;
    return;
  }
  // With the rectangle at x = 240 and 1440 wide, window x = 960 is pixel 160 of 320. Points in the
  // black border fall outside the range and are clamped to the nearest edge.
  const long long x = (static_cast<long long>(wx) - rect.x) * picture_width / rect.width;
  const long long y = (static_cast<long long>(wy) - rect.y) * picture_height / rect.height;
  *px = static_cast<int>(std::clamp<long long>(x, 0, picture_width - 1));
  *py = static_cast<int>(std::clamp<long long>(y, 0, picture_height - 1));
}

}  // namespace front
