// The keyboard controller's side of the keyboard: events from a front end or
// a script wait here in order, and IRQ 1 stays requested while one is
// waiting, so that the BIOS keyboard interrupt takes them one at a time.
//
// As IRQ 1 is taken the next event moves into the controller's output
// buffer, whose byte port 60h reads: the key's make code, its break code
// (make code + 80h) for a release, as the PC keyboard sends them. A program
// that hooks INT 9 reads it there before or instead of the BIOS, which is
// how a PC program tells a key's typematic repeats (make codes with no
// break between) from new presses. Extended keys give their code without
// the E0h prefix.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include "pc/core/io_bus.h"

namespace pc {

class Pic;

struct KeyEvent {
  enum Kind : uint8_t {
    kPress,      // the key `key` pressed, with the shift keys in `shifts`, and
                 // released if `release` says so
    kShifts,     // the shift keys go to `shifts`, no other key
    kCharacter,  // the code page 437 character `character` typed
    kRelease,    // the key of `scan` released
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
  // The byte port 60h shows for the event; for a key pressed and released,
  // the make code, and once the BIOS has handled it the break code.
  uint8_t scan = 0;
};

class KeyEventQueue final : public PortDevice {
 public:
  static constexpr uint16_t kDataPort = 0x60;
  static constexpr uint8_t kBreakBit = 0x80;

  explicit KeyEventQueue(Pic& pic) : pic_(pic) {}

  void post(const KeyEvent& event);
  // IRQ 1 is taken: the oldest event moves into the output buffer, and the
  // interrupt is requested again when more are waiting.
  void load();
  // The event of the output buffer for the BIOS's handler, once; when the
  // handler runs with none loaded (an INT 9 with no IRQ), the oldest event.
  // Empty when the interrupt came with nothing waiting.
  std::optional<KeyEvent> take();
  // The output buffer's byte becomes `scan`: a tapped key's release.
  void show(uint8_t scan) { byte_ = scan; }
  std::size_t size() const { return events_.size(); }

  uint8_t port_read(uint16_t port) override;
  // The keyboard's commands (LEDs, typematic rate) are not modelled.
  void port_write(uint16_t, uint8_t) override {}

 private:
  Pic& pic_;
  std::deque<KeyEvent> events_;
  std::optional<KeyEvent> loaded_;
  bool fresh_ = false;  // loaded_ not yet taken by the BIOS
  uint8_t byte_ = 0;
};

}  // namespace pc
