// The clock face's geometry without floating point: the 60 minute
// positions round the dial, clockwise from 12, as fixed-point sines, and
// the position a point of the screen lies towards.
#pragma once

#include <cstdint>

namespace client {

// Sines are in 1024ths.
constexpr int16_t kSineOne = 1024;

// sin(6° x position), position 0..59 (any other is taken modulo 60).
int16_t dial_sine(uint8_t position);
// cos(6° x position).
int16_t dial_cosine(uint8_t position);

struct DialPoint {
  int16_t x, y;
};
// The pixel `radius` pixels from `centre` towards `position`: up the
// screen is 12, right 3 (the screen's y grows downwards), to the nearest.
DialPoint dial_point(DialPoint centre, uint8_t position, int16_t radius);

// Which of the twelve positions first, first + 5, ... first + 55 the
// offset (dx, dy) from the centre points at most nearly: 0..11.
uint8_t nearest_of_twelve(int16_t dx, int16_t dy, uint8_t first);

}  // namespace client
