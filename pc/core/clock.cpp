#include "pc/core/clock.h"

#include <thread>

namespace pc {

Clock::Clock(ClockKind kind) : kind_(kind), start_(std::chrono::steady_clock::now()) {}

int64_t Clock::real_now_ns() const {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() -
                                                              start_)
      .count();
}

void Clock::wait_until(int64_t t_ns) {
  if (kind_ == ClockKind::kVirtual) {
    if (t_ns > virtual_ns_) virtual_ns_ = t_ns;
    return;
  }
  std::this_thread::sleep_until(start_ + std::chrono::nanoseconds(t_ns));
}

}  // namespace pc
