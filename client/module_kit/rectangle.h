// A rectangle's outline in pixels, in the graphics colour: a frame round
// cells, a mark round the one chosen.
#pragma once

#include <cstdint>

#include "client/binding/service_calls.h"

namespace client {

// From corner (x0, y0) to corner (x1, y1), both drawn.
inline void draw_rectangle(int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
  move_to(x0, y0);
  draw_line(x1, y0);
  draw_line(x1, y1);
  draw_line(x0, y1);
  draw_line(x0, y0);
}

}  // namespace client
