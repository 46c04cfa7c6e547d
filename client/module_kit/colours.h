// The MO5's first eight colours, by the numbers the host's colour services
// take (0 to 7; 8 to 15 are their paler forms), named as the activities
// draw with them.
#pragma once

#include <cstdint>

namespace client {

constexpr int16_t kBlack = 0;
constexpr int16_t kRed = 1;
constexpr int16_t kGreen = 2;
constexpr int16_t kYellow = 3;
constexpr int16_t kBlue = 4;
constexpr int16_t kMagenta = 5;
constexpr int16_t kCyan = 6;
constexpr int16_t kWhite = 7;

}  // namespace client
