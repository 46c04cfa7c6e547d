// The keyboard: key events from a front end or a script, and the BIOS's INT 9
// work that turns them into the BIOS keyboard buffer, which INT 16h reads
// (pc/bios/keyboard_bios.h).
//
// Front ends and scripts queue events; the BIOS keyboard interrupt takes them
// one per IRQ 1 at interrupt time, so a program sees keys arrive only at pump
// points with interrupts enabled, as on the PC. An event carries the state
// of the shift keys (right Shift, left Shift, Ctrl, Alt: the bits 0-3 of the
// flag byte, bda::kRightShiftDown ... bda::kAltDown), which the flag byte takes when
// the event is handled; so a window front end can follow the real modifier
// keys with set_shifts() and press(), and a script can say "RShift+PrtSc"
// with tap().
#pragma once

#include <cstddef>
#include <cstdint>

#include "pc/input/key_event_queue.h"
#include "pc/input/keyboard_buffer.h"
#include "sys/regs.h"

namespace pc {

class Machine;

class Keyboard {
 public:
  static constexpr uint8_t kShiftKeys = 0x0F;

  explicit Keyboard(Machine& machine);
  // Points INT 9 at the BIOS, sets up the buffer pointers and decodes the
  // controller's data port (60h).
  void install();
  // IRQ 1 is taken: the next event into the controller's output buffer.
  void irq_taken() { events_.load(); }

  // `key` (a make code of key_codes.h) pressed while the shift keys in
  // `shifts` are down; they stay down afterwards. Shift, Ctrl and Alt
  // themselves are given through `shifts`, not as keys.
  void press(uint16_t key, uint8_t shifts);
  // `key` let go: its break code reaches port 60h with an IRQ 1 of its own;
  // the BIOS does nothing more with it. A key pressed again with no release
  // between is the keyboard's typematic repeat.
  void release(uint16_t key);
  // The shift keys go to `shifts` (pressed or released) with no other key.
  void set_shifts(uint8_t shifts);
  // `key` pressed with `shifts` and released: when the key's work is done
  // (after the print, for Print Screen) the shift keys go back to the state
  // the earlier events left, unless a later event has set them meanwhile.
  // One interrupt: port 60h shows the make code, and the break code once the
  // BIOS has handled the key.
  void tap(uint16_t key, uint8_t shifts = 0);
  // A code page 437 character typed as such, which a keyboard driver puts
  // into the buffer with a scan code of its layout (typed_char.h), leaving the
  // flag byte alone: the way French accented letters arrive.
  void type(uint8_t cp437);
  // A character that a key of the desktop's own layout gave, as type() puts
  // it, except that a letter takes its case from the machine's Caps Lock and
  // Shift, as a letter key's translation does: the machine's Caps Lock key
  // toggles the state that counts, not the desktop's. `key`, when not 0, is
  // the make code of the key that typed it, which port 60h shows (and its
  // release() the break code); else the code of typed_char.h.
  void type_from_layout(uint8_t cp437, uint16_t key = 0);
  // Events queued and not yet handled by the keyboard interrupt.
  std::size_t pending() const { return events_.size(); }

 private:
  void keyboard_interrupt(sys::Regs& frame);
  // True when the key's work has sent the end of interrupt already.
  bool handle_press(uint16_t key, sys::Regs& frame);
  // While paused: true when this key ends the pause (and goes no further).
  bool ends_pause(uint16_t key, uint8_t flags);
  void pause();
  void control_break(sys::Regs& frame);
  void set_shift_bits(uint8_t shifts);
  void store(uint16_t code);
  void end_of_interrupt();
  uint8_t& data(uint16_t offset);  // a byte of the BIOS data area

  Machine& machine_;
  KeyEventQueue events_;
  KeyboardBuffer buffer_;
  uint8_t queued_shifts_ = 0;   // the shift keys as the queued events leave them
  uint32_t shift_changes_ = 0;  // events handled that set the shift keys
};

}  // namespace pc
