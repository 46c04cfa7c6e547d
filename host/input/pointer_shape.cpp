#include "host/input/pointer_shape.h"

#include "host/base/screen_geometry.h"

namespace host {

namespace {

struct Shape {
  uint16_t rows[kPointerLines];  // top to bottom, bit 15 the leftmost pixel
  // From the tip's group to the block's top-left byte: one group left for a
  // tip on the right, seven lines up for a tip at the bottom.
  uint16_t adjustment;
};

constexpr Shape kShapes[4] = {
    {{0x8000, 0xC000, 0xE000, 0xF000, 0xE000, 0xA000, 0x2000, 0x2000}, 0},
    {{0x0080, 0x0180, 0x0380, 0x0780, 0x0380, 0x0280, 0x0200, 0x0200}, 1},
    {{0x2000, 0x2000, 0xA000, 0xE000, 0xF000, 0xE000, 0xC000, 0x8000}, 7 * kBytesPerLine},
    {{0x0200, 0x0200, 0x0280, 0x0380, 0x0780, 0x0380, 0x0180, 0x0080}, 7 * kBytesPerLine + 1},
};

constexpr uint16_t kTopLeft = 1, kTopRight = 2, kBottomLeft = 3, kBottomRight = 4;

constexpr int16_t kLeftBand = 10;     // x below: near the left edge
constexpr int16_t kRightBand = 310;   // x above: near the right edge
constexpr int16_t kTopBand = 10;      // y below
constexpr int16_t kBottomBand = 190;  // y above
constexpr int16_t kHalfWidth = 160;
constexpr int16_t kLowerHalf = 99;  // y above: the lower half

uint16_t rotate_right(uint16_t row, uint16_t n) {
  if (n == 0) return row;
  return uint16_t(row >> n | row << (16 - n));
}

}  // namespace

uint16_t choose_shape(uint16_t q, int16_t x, int16_t y) {
  if (y > kBottomBand) {
    if (q == kTopLeft || q == kTopRight) return x >= kHalfWidth ? kBottomRight : kBottomLeft;
    if (q == kBottomLeft && x > kRightBand) return kBottomRight;
    if (q == kBottomRight && x < kLeftBand) return kBottomLeft;
    return q;
  }
  if (y < kTopBand) {
    if (q == kBottomLeft || q == kBottomRight) return x >= kHalfWidth ? kTopRight : kTopLeft;
    if (q == kTopLeft && x > kRightBand) return kTopRight;
    if (q == kTopRight && x < kLeftBand) return kTopLeft;
    return q;
  }
  if (x > kRightBand) return y > kLowerHalf ? kBottomRight : kTopRight;
  if (x < kLeftBand) return y > kLowerHalf ? kBottomLeft : kTopLeft;
  return q;
}

void build_pointer(PointerState& p) {
  // The record lies in memory a client can write: a shape number it spoiled
  // must not index past the table.
  const uint16_t current = p.shape >= kTopLeft && p.shape <= kBottomRight ? p.shape : kTopLeft;
  p.shape = choose_shape(current, p.x, p.y);
  const Shape& s = kShapes[p.shape - 1];
  const uint16_t x = uint16_t(p.x);
  p.offset = uint16_t(uint16_t(p.y) * kBytesPerLine + x / 8 - s.adjustment);
  for (uint8_t line = 0; line < kPointerLines; ++line) {
    p.rows[line] = rotate_right(s.rows[line], x % 8);
  }
}

void reset_pointer_state(PointerState& p) {
  p.buttons = 0;
  p.shape = kBottomRight;
  p.x = 0;
  p.y = 0;
  build_pointer(p);
  p.x = 200;
  p.y = 150;
  // The places of the last events stay: only the counts start again.
  for (ButtonEvents& e : p.events) e.count = 0;
  p.show_counter = -1;
  p.activity = 0;
}

}  // namespace host
