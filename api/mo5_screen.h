// The MO5's screen as the host's services and its text take it: 25 rows of
// 40 cells of 8 x 8 pixels.
#pragma once

#include <cstdint>

namespace api {

constexpr uint8_t kMo5Columns = 40;
constexpr uint8_t kMo5Rows = 25;
constexpr int16_t kMo5Width = 320;  // pixels
constexpr int16_t kMo5Height = 200;

}  // namespace api
