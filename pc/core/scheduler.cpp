/*
 * Queues timed actions; pop copies the action before removing it, since top() is const.
 */
#include "pc/core/scheduler.h"

namespace pc {

void Scheduler::at(int64_t t_ns, Action action) {
  queue_.push(Event{t_ns, sequence_++, std::move(action)});
}

Scheduler::Action Scheduler::pop() {
  Action a = queue_.top().action;
  queue_.pop();
  return a;
}

}  // namespace pc
