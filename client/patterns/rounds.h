// The rounds of a game, the grid growing as they go: its side, how many of
// its cells are coloured, from how many of the palette's colours, and how
// long the model is shown, in BIOS timer ticks (18.2 a second).
#pragma once

#include <cstdint>

namespace client {

struct RoundPlan {
  uint8_t side;
  uint8_t coloured;
  uint8_t colours;
  uint8_t show_ticks;
};

constexpr RoundPlan kRounds[] = {
    {4, 5, 3, 91}, {4, 6, 4, 91}, {5, 7, 4, 109}, {5, 8, 5, 109}, {6, 9, 5, 127}, {6, 10, 6, 127},
};
constexpr uint8_t kRoundCount = sizeof kRounds / sizeof kRounds[0];

}  // namespace client
