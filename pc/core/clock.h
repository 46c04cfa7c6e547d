// Machine time, in nanoseconds since the machine was switched on.
//
// Virtual time moves only when the machine waits, and then jumps straight to
// the moment waited for; real time follows the host's monotonic clock.
#pragma once

#include <chrono>
#include <cstdint>

namespace pc {

enum class ClockKind { kVirtual, kReal };

class Clock {
 public:
  explicit Clock(ClockKind kind);

  ClockKind kind() const { return kind_; }
  int64_t now_ns() const { return kind_ == ClockKind::kVirtual ? virtual_ns_ : real_now_ns(); }
  // Waits until machine time `t_ns` has come: in virtual time the clock jumps
  // there (it never goes back); in real time the thread sleeps.
  void wait_until(int64_t t_ns);
  // Real time at `times` its speed from now on (fast-forward), or stopped
  // at 0 (a pause, while the machine's thread does nothing else); virtual
  // time moves only when the machine waits, and is left as it is.
  void set_speed(int times);

 private:
  int64_t real_now_ns() const;
  ClockKind kind_;
  int64_t virtual_ns_ = 0;
  // Real time is base_ns_ at base_, and goes on speed_ times as fast.
  std::chrono::steady_clock::time_point base_;
  int64_t base_ns_ = 0;
  int speed_ = 1;
};

// The PC's timer runs from 14.31818 MHz divided by 12; the BIOS tick divides
// that by 65536 more, which gives 18.2065 ticks per second.
constexpr int64_t kPitNumerator = 14318180;
constexpr int64_t kPitDenominator = 12;

// Machine time of BIOS timer tick n (tick 0 at switch-on): n times
// 65536 x 12 / 14318180 s, that is n x 39321600000000 / 715909 ns, split into
// whole and fractional nanoseconds so that no product overflows.
constexpr int64_t tick_time_ns(int64_t n) {
  constexpr int64_t kNumerator = 39321600000000;
  constexpr int64_t kDenominator = 715909;
  constexpr int64_t kWhole = kNumerator / kDenominator;
  constexpr int64_t kRest = kNumerator % kDenominator;
  return n * kWhole + (n * kRest) / kDenominator;
}
static_assert(kPitNumerator / 20 == 715909 &&
              kPitDenominator * 65536 * 1000000000 / 20 == 39321600000000);

}  // namespace pc
