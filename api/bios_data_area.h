// The BIOS data area at 0040:0000: the fields the programs read or change.
#pragma once

#include <cstdint>

#include "sys/regs.h"

namespace api {

constexpr uint16_t kBiosDataSegment = 0x0040;

// The keyboard flag byte, which the BIOS keyboard interrupt keeps up to date.
constexpr sys::FarPtr kKeyboardFlags = sys::far_ptr(kBiosDataSegment, 0x0017);

// The timer ticks since midnight, a double word that the timer interrupt
// counts up and INT 1Ah function 00h reads.
constexpr sys::FarPtr kTickCount = sys::far_ptr(kBiosDataSegment, 0x006C);

// Not 0 once the tick count has passed midnight; reading the count through
// INT 1Ah function 00h returns it in AL and clears it, and DOS moves its date
// on when it reads it so.
constexpr sys::FarPtr kMidnightFlag = sys::far_ptr(kBiosDataSegment, 0x0070);

enum KeyboardFlag : uint8_t {
  kRightShiftDown = 0x01,
  kCapsLockOn = 0x40,
};

}  // namespace api
