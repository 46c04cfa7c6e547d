#include "client/clock_face/dial.h"

namespace client {

namespace {

// sin(6° x k) x 1024, rounded, for the quarter k = 0..15; the other three
// quarters are its mirror images.
constexpr int16_t kQuarterSines[16] = {0,   107, 213, 316, 416, 512,  602,  685,
                                       761, 828, 887, 935, 974, 1002, 1018, 1024};

// n / 1024 to the nearest, halves away from zero.
int16_t scaled_down(int32_t n) {
  return int16_t((n >= 0 ? n + kSineOne / 2 : n - kSineOne / 2) / kSineOne);
}

}  // namespace

int16_t dial_sine(uint8_t position) {
  const uint8_t p = uint8_t(position % 60);
  if (p <= 15) return kQuarterSines[p];
  if (p <= 30) return kQuarterSines[30 - p];
  if (p <= 45) return int16_t(-kQuarterSines[p - 30]);
  return int16_t(-kQuarterSines[60 - p]);
}

int16_t dial_cosine(uint8_t position) {
  return dial_sine(uint8_t(position % 60 + 15));
}

DialPoint dial_point(DialPoint centre, uint8_t position, int16_t radius) {
  return DialPoint{int16_t(centre.x + scaled_down(int32_t(radius) * dial_sine(position))),
                   int16_t(centre.y - scaled_down(int32_t(radius) * dial_cosine(position)))};
}

uint8_t nearest_of_twelve(int16_t dx, int16_t dy, uint8_t first) {
  // The position whose direction the offset projects longest onto.
  uint8_t best = 0;
  int32_t best_projection = 0;
  for (uint8_t i = 0; i < 12; ++i) {
    const uint8_t p = uint8_t(first + 5 * i);
    const int32_t projection = int32_t(dx) * dial_sine(p) - int32_t(dy) * dial_cosine(p);
    if (i == 0 || projection > best_projection) {
      best = i;
      best_projection = projection;
    }
  }
  return best;
}

}  // namespace client
