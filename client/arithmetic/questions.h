// The questions of the arithmetic quiz: an operation of the level's kind,
// its result, and three wrong answers a child could give (one off, two off,
// ten off, the table's neighbours), all different and within the level's
// range, the right one in a box at random.
#pragma once

#include <cstdint>

#include "client/module_kit/module.h"

namespace client {

enum Level : uint8_t {
  kAdditions = 1,     // a + b up to 20
  kSubtractions = 2,  // a - b, a up to 20, never below 0
  kTables = 3,        // the tables of 2 to 10, times 1 to 10
};

// The level of a variant: 2 and 3 as they are, anything else additions.
inline Level level_of_variant(int16_t variant) {
  return variant == 2 ? kSubtractions : variant == 3 ? kTables : kAdditions;
}

constexpr uint8_t kBoxes = 4;

struct Question {
  uint8_t a, b;
  char operation;  // '+', '-' or 'x'
  uint8_t result;
  uint8_t answers[kBoxes];
  uint8_t right_box;
};

// The largest answer a box of the level shows.
inline uint8_t largest_answer(Level level) {
  return level == kTables ? 100 : 20;
}

namespace question_detail {

// Whether `value` may stand beside the answers chosen so far.
inline bool fits(int16_t value, const Question& q, const uint8_t* wrong, uint8_t count,
                 Level level) {
  if (value < 0 || value > largest_answer(level) || value == q.result) return false;
  for (uint8_t i = 0; i < count; ++i) {
    if (wrong[i] == value) return false;
  }
  return true;
}

inline void operands(Question& q, Random& r, Level level) {
  switch (level) {
    case kSubtractions:
      q.a = uint8_t(2 + random_below(r, 19));
      q.b = uint8_t(1 + random_below(r, q.a));
      q.operation = '-';
      q.result = uint8_t(q.a - q.b);
      break;
    case kTables:
      q.a = uint8_t(2 + random_below(r, 9));
      q.b = uint8_t(1 + random_below(r, 10));
      q.operation = 'x';
      q.result = uint8_t(q.a * q.b);
      break;
    default:
      q.a = uint8_t(1 + random_below(r, 19));
      q.b = uint8_t(1 + random_below(r, uint16_t(20 - q.a)));
      q.operation = '+';
      q.result = uint8_t(q.a + q.b);
      break;
  }
}

}  // namespace question_detail

// A new question, not the same as `previous` (pass a question with a of 0
// for none).
inline Question make_question(Random& r, Level level, const Question& previous) {
  Question q{};
  do {
    question_detail::operands(q, r, level);
  } while (q.a == previous.a && q.b == previous.b);

  // The mistakes children make: a count one or two off, a ten too many or
  // too few; at the tables, the next or the previous line of the table.
  const int16_t n = q.result;
  int16_t likely[8] = {int16_t(n + 1),  int16_t(n - 1),  int16_t(n + 2), int16_t(n - 2),
                       int16_t(n + 10), int16_t(n - 10), int16_t(n + 3), int16_t(n - 3)};
  if (level == kTables) {
    likely[2] = int16_t(n + q.a);
    likely[3] = int16_t(n - q.a);
    likely[6] = int16_t(n + q.b);
    likely[7] = int16_t(n - q.b);
  }
  for (uint8_t i = 7; i > 0; --i) {
    const uint8_t j = uint8_t(random_below(r, uint16_t(i + 1)));
    const int16_t t = likely[i];
    likely[i] = likely[j];
    likely[j] = t;
  }
  uint8_t wrong[kBoxes - 1];
  uint8_t count = 0;
  for (uint8_t i = 0; i < 8 && count < kBoxes - 1; ++i) {
    if (question_detail::fits(likely[i], q, wrong, count, level))
      wrong[count++] = uint8_t(likely[i]);
  }
  // Near 0 or the top too few are left: the nearest numbers not taken.
  for (int16_t d = 1; count < kBoxes - 1; ++d) {
    const int16_t near[2] = {int16_t(n + d), int16_t(n - d)};
    for (uint8_t i = 0; i < 2; ++i) {
      if (count < kBoxes - 1 && question_detail::fits(near[i], q, wrong, count, level)) {
        wrong[count++] = uint8_t(near[i]);
      }
    }
  }
  q.right_box = uint8_t(random_below(r, kBoxes));
  for (uint8_t box = 0, w = 0; box < kBoxes; ++box) {
    q.answers[box] = box == q.right_box ? q.result : wrong[w++];
  }
  return q;
}

}  // namespace client
