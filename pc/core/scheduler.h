// Timed events of the machine (timer ticks, scripted input), run at interrupt
// time in the order of their times, and in the order they were scheduled for
// equal times.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <queue>
#include <vector>

namespace pc {

class Scheduler {
 public:
  using Action = std::function<void()>;
  static constexpr int64_t kNever = std::numeric_limits<int64_t>::max();

  void at(int64_t t_ns, Action action);
  int64_t next_time() const { return queue_.empty() ? kNever : queue_.top().t_ns; }
  // Removes and returns the earliest event; only call when one is there.
  Action pop();
  bool empty() const { return queue_.empty(); }

 private:
  struct Event {
    int64_t t_ns;
    uint64_t sequence;
    Action action;
    bool operator>(const Event& o) const {
      return t_ns != o.t_ns ? t_ns > o.t_ns : sequence > o.sequence;
    }
  };
  std::priority_queue<Event, std::vector<Event>, std::greater<Event>> queue_;
  uint64_t sequence_ = 0;
};

}  // namespace pc
