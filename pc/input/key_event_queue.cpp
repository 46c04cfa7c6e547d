#include "pc/input/key_event_queue.h"

#include "pc/core/pic.h"

namespace pc {

void KeyEventQueue::post(const KeyEvent& event) {
  events_.push_back(event);
  pic_.raise(Pic::kKeyboardIrq);
}

void KeyEventQueue::load() {
  fresh_ = false;
  if (events_.empty()) return;
  loaded_ = events_.front();
  events_.pop_front();
  fresh_ = true;
  byte_ = loaded_->scan;
  // The request waits behind the in-service bit until the handler's EOI.
  if (!events_.empty()) pic_.raise(Pic::kKeyboardIrq);
}

std::optional<KeyEvent> KeyEventQueue::take() {
  if (!fresh_) load();
  if (!fresh_) return std::nullopt;
  fresh_ = false;
  return loaded_;
}

uint8_t KeyEventQueue::port_read(uint16_t) {
  return byte_;
}

}  // namespace pc
