// Where the machine's picture goes in a window: shown with the 4:3 aspect of
// a PC monitor whatever its pixel count (320x200 and 720x348 alike), at a
// whole multiple of its size when the window is big enough for one, centred,
// the rest left black.
#pragma once

namespace front {

struct DisplayRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const DisplayRect&, const DisplayRect&) = default;
};

DisplayRect display_rect(int window_width, int window_height, int picture_width,
                         int picture_height);

// The picture pixel under a window point (clamped to the picture).
void picture_point_of_window(const DisplayRect& rect, int picture_width, int picture_height, int wx,
                             int wy, int* px, int* py);

}  // namespace front
