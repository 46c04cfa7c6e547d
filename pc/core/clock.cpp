/*
 * Maps host monotonic time to machine time through an anchor pair and a speed, which reading and
 * waiting share.
 */
#include "pc/core/clock.h"

#include <thread>

namespace pc {

Clock::Clock(ClockKind kind) : kind_(kind), base_(std::chrono::steady_clock::now()) {}

int64_t Clock::real_now_ns() const {
  const int64_t passed =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - base_)
          .count();
  return base_ns_ + passed * speed_;
}

void Clock::wait_until(int64_t t_ns) {
  if (kind_ == ClockKind::kVirtual) {
    if (t_ns > virtual_ns_) virtual_ns_ = t_ns;
    return;
  }
  // A stopped clock is never waited on: its thread is the one holding it.
  if (speed_ <= 0 || t_ns <= base_ns_) return;
  // Inverts real_now_ns: with base_ns_ 0 and speed 4, machine time 2 s falls 0.5 s after base_.
  std::this_thread::sleep_until(base_ + std::chrono::nanoseconds((t_ns - base_ns_) / speed_));
}

void Clock::set_speed(int times) {
  if (kind_ == ClockKind::kVirtual) return;
  // Taken before speed_ changes, so time already passed stays counted at the old speed.
  base_ns_ = real_now_ns();
  base_ = std::chrono::steady_clock::now();
  speed_ = times < 0 ? 0 : times;
}

}  // namespace pc
