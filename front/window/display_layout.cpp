#include "front/window/display_layout.h"

#include <algorithm>

namespace front {

namespace {

// The 4:3 height of a picture `width` pixels wide as shown.
int aspect_height(int width) {
  return width * 3 / 4;
}

}  // namespace

DisplayRect display_rect(int window_width, int window_height, int picture_width,
                         int picture_height) {
  if (window_width <= 0 || window_height <= 0 || picture_width <= 0 || picture_height <= 0) {
    return {};
  }
  // Integer scaling: the picture's width times n, its shown height 4:3 of
  // that; a 320-pixel mode gets 640x480, 960x720...
  int n = 1;
  while (picture_width * (n + 1) <= window_width &&
         aspect_height(picture_width * (n + 1)) <= window_height) {
    ++n;
  }
  int w = picture_width * n;
  int h = aspect_height(w);
  if (w > window_width || h > window_height) {
    // Too small a window for the picture at its own width: the largest 4:3
    // rectangle that fits.
    w = std::min(window_width, window_height * 4 / 3);
    h = std::min(window_height, aspect_height(w));
  }
  return {(window_width - w) / 2, (window_height - h) / 2, w, h};
}

void picture_point_of_window(const DisplayRect& rect, int picture_width, int picture_height, int wx,
                             int wy, int* px, int* py) {
  if (rect.width <= 0 || rect.height <= 0) {
    *px = 0;
    *py = 0;
    return;
  }
  const long long x = (static_cast<long long>(wx) - rect.x) * picture_width / rect.width;
  const long long y = (static_cast<long long>(wy) - rect.y) * picture_height / rect.height;
  *px = static_cast<int>(std::clamp<long long>(x, 0, picture_width - 1));
  *py = static_cast<int>(std::clamp<long long>(y, 0, picture_height - 1));
}

}  // namespace front
