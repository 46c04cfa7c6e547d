// The BIOS time of day (INT 1Ah): the count of timer ticks since midnight,
// 18.2 a second, which the timer interrupt keeps in the BIOS data area.
#pragma once

#include <cstdint>

namespace api {

enum TimeOfDayFunction : uint8_t {
  kReadTickCount = 0x00,  // CX:DX the count; AL not 0 once midnight has passed since the last read
};

// A day of ticks: the count goes back to 0 at midnight.
constexpr uint32_t kTicksPerDay = 0x1800B0;

// Function 00h: the tick count. The read takes the midnight flag that DOS
// dates the next day by; it goes back into the data area for DOS.
uint32_t bios_tick_count();

// The ticks from `start` to `now`, across midnight.
uint32_t ticks_between(uint32_t start, uint32_t now);

}  // namespace api
