#include "client/counting/field.h"

namespace client {

namespace {

constexpr uint8_t kColumns = kFieldLastColumn - kFieldFirstColumn + 1;
constexpr uint8_t kRows = kFieldLastRow - kFieldFirstRow + 1;
constexpr uint16_t kPlaces = uint16_t(kColumns) * kRows;
static_assert(kPlaces > (kMaxFigures - 1) * 25u, "the field has room for every figure");

constexpr uint8_t kRandomTries = 40;

// Two figures of 2 x 2 cells with a blank cell between them: three cells
// apart across or down.
bool apart(Place a, Place b) {
  const int16_t dx = int16_t(a.column - b.column), dy = int16_t(a.row - b.row);
  return dx >= 3 || dx <= -3 || dy >= 3 || dy <= -3;
}

bool free_place(const Field& f, Place p) {
  for (uint8_t i = 0; i < f.count; ++i) {
    if (!apart(f.places[i], p)) return false;
  }
  return true;
}

Place place_of(uint16_t index) {
  return Place{uint8_t(kFieldFirstColumn + index % kColumns),
               uint8_t(kFieldFirstRow + index / kColumns)};
}

Place next_place(const Field& f, Random& random) {
  for (uint8_t t = 0; t < kRandomTries; ++t) {
    const Place p = place_of(random_below(random, kPlaces));
    if (free_place(f, p)) return p;
  }
  const uint16_t start = random_below(random, kPlaces);
  for (uint16_t i = 0; i < kPlaces; ++i) {
    const Place p = place_of(uint16_t((start + i) % kPlaces));
    if (free_place(f, p)) return p;
  }
  // Not reached: the static_assert above leaves a place for each figure.
  return place_of(start);
}

}  // namespace

Field scatter(Random& random, uint8_t count) {
  Field f{};
  if (count > kMaxFigures) count = kMaxFigures;
  while (f.count < count) {
    const Place p = next_place(f, random);
    f.places[f.count++] = p;
  }
  return f;
}

}  // namespace client
