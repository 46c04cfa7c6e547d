// Where the machine's picture goes in a window. With aspect correction the
// picture has the 4:3 of a PC monitor whatever its pixel count (320x200 and
// 720x348 alike), else square pixels. Sharp-bilinear scaling fills the
// window at that aspect; integer scaling takes whole numbers across and down
// (4:3 as nearly as they come), centred, the rest left black.
#pragma once

#include "front/front_end/window_settings.h"

namespace front {

struct DisplayRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const DisplayRect&, const DisplayRect&) = default;
};

struct DisplayMode {
  Scaling scaling = Scaling::kSharpBilinear;
  bool aspect_correction = true;
};

DisplayRect display_rect(int window_width, int window_height, int picture_width, int picture_height,
                         const DisplayMode& mode = {});

// The whole-number enlargement of sharp-bilinear scaling before its smooth
// step: the largest one inside `rect`, at least 1.
struct Prescale {
  int x = 1;
  int y = 1;
};
Prescale prescale_of(const DisplayRect& rect, int picture_width, int picture_height);

// A window's first size: the largest whole multiple of the picture as shown
// (at its aspect) that fits `room`, once at least.
void fitting_window_size(int room_width, int room_height, int picture_width, int picture_height,
                         const DisplayMode& mode, int* width, int* height);

// The picture pixel under a window point (clamped to the picture).
void picture_point_of_window(const DisplayRect& rect, int picture_width, int picture_height, int wx,
                             int wy, int* px, int* py);

}  // namespace front
