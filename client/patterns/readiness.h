// Whether the child says "go on": Space, Enter or a press of the pen; or
// Escape, the end.
#pragma once

#include <cstdint>

namespace client {

enum class Readiness : uint8_t { kWaiting, kReady, kEnd };

// One look at the keyboard and the pen, then a pace of the timer unless a
// key waits, as a polling loop takes it.
Readiness poll_readiness();

}  // namespace client
