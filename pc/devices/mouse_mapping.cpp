/*
 * Converts picture points to mouse coordinates, with fixed offsets for Hercules and proportional
 * scaling otherwise, then clamps them.
 */
#include "pc/devices/mouse_mapping.h"

#include <algorithm>

namespace pc {

namespace {

constexpr int kHerculesLeft = 40;
constexpr int kHerculesTop = 24;

MousePoint clamped(int x, int y) {
  return {int16_t(std::clamp(x, 0, Mouse::kScreenWidth - 1)),
          int16_t(std::clamp(y, 0, Mouse::kScreenHeight - 1))};
}

}  // namespace

MousePoint mouse_point_of_picture(AdapterKind adapter, int picture_width, int picture_height,
                                  int px, int py) {
  if (adapter == AdapterKind::kHercules) {
    // Point (679, 323) gives 639 / 2 = 319 and 299 * 2 / 3 = 199, the far corner.
    return clamped((px - kHerculesLeft) / 2, (py - kHerculesTop) * 2 / 3);
  }
  // Without a size there is no scale, and dividing by zero must be avoided.
  if (picture_width <= 0 || picture_height <= 0) return clamped(px, py);
  return clamped(px * Mouse::kScreenWidth / picture_width,
                 py * Mouse::kScreenHeight / picture_height);
}

}  // namespace pc
