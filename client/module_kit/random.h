// Numbers at random for the activities: a linear congruential generator with
// the constants of the C standard's example rand(), whose high half is the
// better mixed one, seeded from the BIOS clock so that no two games are
// alike.
#pragma once

#include <cstdint>

#include "api/bios_time.h"

namespace client {

struct Random {
  uint32_t state;
};

inline Random random_from_clock() {
  return Random{api::bios_tick_count()};
}

inline uint16_t next_random(Random& r) {
  r.state = r.state * 1103515245u + 12345u;
  return uint16_t(r.state >> 16);
}

// A number from 0 to n - 1, n > 0 (the bias of the remainder is under
// n / 65536).
inline uint16_t random_below(Random& r, uint16_t n) {
  return uint16_t(next_random(r) % n);
}

}  // namespace client
