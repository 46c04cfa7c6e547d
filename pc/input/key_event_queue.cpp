#include "pc/input/key_event_queue.h"

#include "pc/core/pic.h"

namespace pc {

void KeyEventQueue::post(const KeyEvent& event) {
  events_.push_back(event);
  pic_.raise(Pic::kKeyboardIrq);
}

std::optional<KeyEvent> KeyEventQueue::take() {
  if (events_.empty()) return std::nullopt;
  const KeyEvent event = events_.front();
  events_.pop_front();
  // The request waits behind the in-service bit until the handler's EOI.
  if (!events_.empty()) pic_.raise(Pic::kKeyboardIrq);
  return event;
}

}  // namespace pc
