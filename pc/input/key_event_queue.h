// The keyboard controller's side of the keyboard: events from a front end or
// a script wait here in order, and IRQ 1 stays requested while one is
// waiting, so that the BIOS keyboard interrupt takes them one at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

namespace pc {

class Pic;

struct KeyEvent {
  enum Kind : uint8_t {
    kPress,      // the key `key` pressed, with the shift keys in `shifts`, and
                 // released if `release` says so
    kShifts,     // the shift keys go to `shifts`, no other key
    kCharacter,  // the code page 437 character `character` typed
  };
  Kind kind = kPress;
  uint16_t key = 0;
  uint8_t shifts = 0;  // bits 0-3 of the flag byte: right Shift, left Shift, Ctrl, Alt
  uint8_t character = 0;
  // A kCharacter from a key of the desktop's layout: a letter takes its case
  // from the flag byte when the event is handled (key_translation.h).
  bool letter_case_of_flags = false;
  // A key pressed and released: once the key's work is done, the shift keys
  // go to `shifts_after`.
  bool release = false;
  uint8_t shifts_after = 0;
};

class KeyEventQueue {
 public:
  explicit KeyEventQueue(Pic& pic) : pic_(pic) {}

  void post(const KeyEvent& event);
  // The oldest event, for the interrupt handler; requests the interrupt again
  // when more are waiting. Empty when the interrupt came with nothing waiting.
  std::optional<KeyEvent> take();
  std::size_t size() const { return events_.size(); }

 private:
  Pic& pic_;
  std::deque<KeyEvent> events_;
};

}  // namespace pc
