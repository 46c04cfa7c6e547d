// Gives a picture an adapter's resolution, keeping its pixels' storage when
// the resolution has not changed (the picture is drawn again every frame).
#pragma once

#include <cstddef>

#include "pc/video/picture.h"

namespace pc {

inline void size_picture(Picture& picture, int width, int height) {
  if (picture.width != width || picture.height != height ||
      picture.pixels.size() != size_t(width) * size_t(height)) {
    picture.resize(width, height);
  }
}

}  // namespace pc
