#include "client/maze/trace.h"

#include "client/maze/maze_layout.h"
#include "client/module_kit/module.h"

namespace client {

namespace {

// Service 22's selector of the collision byte: the bits of the pixels that
// exclusive-or points found set, gathered until read and reset.
constexpr uint16_t kCollisionSelector = 13;

uint8_t take_collision() {
  return uint8_t(exchange_state(kCollisionSelector, 0));
}

uint16_t byte_of(int16_t x, int16_t y) {
  return uint16_t(y * (api::kMo5Width / 8) + x / 8);
}
uint8_t bit_of(int16_t x) {
  return uint8_t(0x80 >> (x % 8));
}

bool has(const Trace& t, int16_t x, int16_t y) {
  return (t.pixels[byte_of(x, y)] & bit_of(x)) != 0;
}

// A point of the trace drawn: false when it fell on a wall, which is then
// drawn again as it was.
bool invert(Trace& t, int16_t x, int16_t y) {
  draw_point(x, y);
  if (take_collision() != 0) {
    draw_point(x, y);
    return false;
  }
  t.pixels[byte_of(x, y)] = uint8_t(t.pixels[byte_of(x, y)] | bit_of(x));
  return true;
}

// Every point of the trace inverted again: the maze is as it was drawn.
// Those points were set, so the collision byte gathered them: it is reset.
void erase(Trace& t) {
  graphics_colour(kXorColour);
  for (int16_t y = kMazeTop; y <= kMazeBottom; ++y) {
    for (int16_t x = 0; x < api::kMo5Width; x = int16_t(x + 8)) {
      uint8_t& bits = t.pixels[byte_of(x, y)];
      for (int16_t i = 0; bits != 0 && i < 8; ++i) {
        if ((bits & bit_of(i)) != 0) draw_point(int16_t(x + i), y);
      }
      bits = 0;
    }
  }
  (void)take_collision();
}

int16_t clamp(int16_t v, int16_t low, int16_t high) {
  return v < low ? low : v > high ? high : v;
}

int16_t magnitude(int16_t v) {
  return v < 0 ? int16_t(-v) : v;
}

}  // namespace

void trace_begin(Trace& t, int16_t x, int16_t y) {
  for (uint16_t i = 0; i < kTraceBytes; ++i) t.pixels[i] = 0;
  // What the catalogue or an earlier drawing left in it is no touch.
  (void)take_collision();
  t.start_x = t.x = x;
  t.start_y = t.y = y;
  graphics_colour(kXorColour);
  (void)invert(t, x, y);
}

Lead trace_lead(Trace& t, int16_t to_x, int16_t to_y) {
  // The left wall and the top and bottom ones are the box's edges; on the
  // right, the trace is out before it reaches the box's edge.
  to_x = clamp(to_x, kMazeLeft, int16_t(kOutX + 2));
  to_y = clamp(to_y, kMazeTop, kMazeBottom);
  graphics_colour(kXorColour);
  // Each step moves the head by one pixel across, down or both, so that a
  // wall, a line of pixels joined side by side, is never stepped over.
  const int16_t dx = magnitude(int16_t(to_x - t.x)), dy = magnitude(int16_t(to_y - t.y));
  const int16_t sx = to_x < t.x ? -1 : 1, sy = to_y < t.y ? -1 : 1;
  int16_t error = int16_t(dx - dy);
  while (t.x != to_x || t.y != to_y) {
    const int16_t twice = int16_t(2 * error);
    int16_t x = t.x, y = t.y;
    if (twice > -dy) {
      error = int16_t(error - dy);
      x = int16_t(x + sx);
    }
    if (twice < dx) {
      error = int16_t(error + dx);
      y = int16_t(y + sy);
    }
    if (!has(t, x, y) && !invert(t, x, y)) {
      erase(t);
      trace_begin(t, t.start_x, t.start_y);
      return Lead::kTouched;
    }
    t.x = x;
    t.y = y;
    if (x >= kOutX) return Lead::kOut;
  }
  return Lead::kMoved;
}

}  // namespace client
