#include "pc/input/keyboard.h"

#include <cstdio>
#include <string>

#include "pc/core/bios_data_area.h"
#include "pc/input/key_codes.h"
#include "pc/input/key_translation.h"
#include "pc/input/typed_char.h"
#include "pc/machine.h"

namespace pc {

namespace {

constexpr uint8_t kKeyboardHardwareInterrupt = 0x09;
constexpr uint8_t kPrintScreenInterrupt = 0x05;
constexpr uint8_t kKeyboardBreakInterrupt = 0x1B;
constexpr uint16_t kPicCommandPort = 0x20;
constexpr uint8_t kEoi = 0x20;

// Data area bytes of the keyboard BIOS besides those of bios_data_area.h.
constexpr uint16_t kAltInput = 0x19;   // the number typed on the keypad with Alt
constexpr uint16_t kBreakFlag = 0x71;  // bit 7 set by Ctrl+Break
constexpr uint8_t kBreakSeen = 0x80;
constexpr uint8_t kHoldState = 0x08;  // in bda::kKeyboardFlags2: paused by Ctrl+Num Lock

// The byte the keyboard sends for a key: its make code, without the E0h
// prefix of an extended key.
uint8_t make_byte(uint16_t key) {
  return uint8_t(key & 0x7F);
}

// The byte for a change of the shift keys: the make or break code of the
// first that changed, lowest bit first; 0, which no key sends, for none.
uint8_t shift_byte(uint8_t before, uint8_t after) {
  static constexpr uint16_t kShiftKeyOfBit[4] = {key::kRightShift, key::kLeftShift, key::kCtrl,
                                                 key::kAlt};
  for (uint8_t bit = 0; bit < 4; ++bit) {
    const uint8_t mask = uint8_t(1u << bit);
    if (((before ^ after) & mask) == 0) continue;
    const uint8_t make = make_byte(kShiftKeyOfBit[bit]);
    return (after & mask) != 0 ? make : uint8_t(make | KeyEventQueue::kBreakBit);
  }
  return 0;
}

std::string key_text(uint16_t key) {
  char text[8];
  std::snprintf(text, sizeof text, "%02Xh", unsigned{key});
  return text;
}

}  // namespace

Keyboard::Keyboard(Machine& machine)
    : machine_(machine), events_(machine.pic()), buffer_(machine.memory()) {}

void Keyboard::install() {
  buffer_.reset();
  machine_.io().attach(KeyEventQueue::kDataPort, KeyEventQueue::kDataPort, &events_);
  machine_.set_vector(kKeyboardHardwareInterrupt,
                      machine_.add_routine("BIOS keyboard interrupt",
                                           [this](sys::Regs& f) { keyboard_interrupt(f); }));
}

void Keyboard::press(uint16_t key, uint8_t shifts) {
  shifts &= kShiftKeys;
  events_.post({.kind = KeyEvent::kPress, .key = key, .shifts = shifts, .scan = make_byte(key)});
  queued_shifts_ = shifts;
}

void Keyboard::release(uint16_t key) {
  events_.post({.kind = KeyEvent::kRelease,
                .shifts = queued_shifts_,
                .scan = uint8_t(make_byte(key) | KeyEventQueue::kBreakBit)});
}

void Keyboard::set_shifts(uint8_t shifts) {
  shifts &= kShiftKeys;
  events_.post(
      {.kind = KeyEvent::kShifts, .shifts = shifts, .scan = shift_byte(queued_shifts_, shifts)});
  queued_shifts_ = shifts;
}

void Keyboard::tap(uint16_t key, uint8_t shifts) {
  // One event, not a press and a release: INT 16h enables interrupts, so a
  // release queued behind the press would reach the flag byte as soon as the
  // Print Screen handler asked for the shift state.
  events_.post({.kind = KeyEvent::kPress,
                .key = key,
                .shifts = uint8_t(shifts & kShiftKeys),
                .release = true,
                .shifts_after = queued_shifts_,
                .scan = make_byte(key)});
}

void Keyboard::type(uint8_t cp437) {
  events_.post({.kind = KeyEvent::kCharacter,
                .character = cp437,
                .scan = make_byte(scan_code_for_char(cp437))});
}

void Keyboard::type_from_layout(uint8_t cp437, uint16_t key) {
  events_.post({.kind = KeyEvent::kCharacter,
                .character = cp437,
                .letter_case_of_flags = true,
                .scan = make_byte(key != 0 ? key : scan_code_for_char(cp437))});
}

uint8_t& Keyboard::data(uint16_t offset) {
  return machine_.memory().bytes()[bda::at(offset)];
}

void Keyboard::end_of_interrupt() {
  machine_.io().write8(kPicCommandPort, kEoi);
}

void Keyboard::keyboard_interrupt(sys::Regs& frame) {
  const std::optional<KeyEvent> event = events_.take();
  if (event) {
    switch (event->kind) {
      case KeyEvent::kShifts:
        set_shift_bits(event->shifts);
        break;
      case KeyEvent::kRelease:
        break;
      case KeyEvent::kCharacter: {
        if (ends_pause(0, 0)) break;
        const uint8_t c = event->letter_case_of_flags
                              ? letter_case(event->character, data(bda::kKeyboardFlags))
                              : event->character;
        store(uint16_t(scan_code_for_char(c) << 8 | c));
        break;
      }
      case KeyEvent::kPress: {
        set_shift_bits(event->shifts);
        const uint32_t changes = shift_changes_;
        const bool ended = handle_press(event->key, frame);
        // Keys handled during a print or a pause may have set the shift keys
        // since; theirs is the later word.
        if (event->release && shift_changes_ == changes) set_shift_bits(event->shifts_after);
        if (event->release) events_.show(uint8_t(event->scan | KeyEventQueue::kBreakBit));
        if (ended) return;
        break;
      }
    }
  }
  end_of_interrupt();
}

void Keyboard::set_shift_bits(uint8_t shifts) {
  const uint8_t before = data(bda::kKeyboardFlags);
  ++shift_changes_;
  data(bda::kKeyboardFlags) = uint8_t((before & ~kShiftKeys) | (shifts & kShiftKeys));
  // Releasing Alt delivers the character code typed on the keypad, if any,
  // with scan code 0.
  if ((before & bda::kAltDown) && !(shifts & bda::kAltDown)) {
    const uint8_t typed = data(kAltInput);
    data(kAltInput) = 0;
    if (typed != 0) store(typed);
  }
}

void Keyboard::store(uint16_t code) {
  if (!buffer_.put(code)) {
    // The BIOS beeps here; the key is lost either way.
    machine_.log().write_once("keyboard buffer full", "keyboard: buffer full, keys dropped");
  }
}

bool Keyboard::ends_pause(uint16_t key, uint8_t flags) {
  if (!(data(bda::kKeyboardFlags2) & kHoldState)) return false;
  // While paused the shift and toggle keys keep working, and Num Lock does
  // nothing; any other key ends the pause and is thrown away.
  switch (key) {
    case key::kLeftShift:
    case key::kRightShift:
    case key::kCtrl:
    case key::kAlt:
    case key::kRightCtrl:
    case key::kRightAlt:
    case key::kNumLock:
      return false;
    case key::kCapsLock:
    case key::kScrollLock:
    case key::kInsert:
    case key::kGreyInsert:
      if (!(flags & bda::kCtrlDown)) return false;
      break;
    default:
      break;
  }
  data(bda::kKeyboardFlags2) &= uint8_t(~kHoldState);
  return true;
}

bool Keyboard::handle_press(uint16_t key, sys::Regs& frame) {
  KeyState state{data(bda::kKeyboardFlags), data(kAltInput)};
  if (ends_pause(key, state.flags)) return false;
  const bool paused = data(bda::kKeyboardFlags2) & kHoldState;
  const KeyAction action = translate_key(key, state);
  data(bda::kKeyboardFlags) = state.flags;
  data(kAltInput) = state.alt_input;
  if (paused) return false;  // a shift or toggle key: the flags are all it changes
  switch (action.kind) {
    case KeyAction::kNothing:
      break;
    case KeyAction::kStore:
      store(action.code);
      break;
    case KeyAction::kPrintScreen: {
      // As the BIOS does: end this interrupt first, so that keys and ticks
      // go on during the print, then call whatever INT 5 leads to.
      end_of_interrupt();
      sys::Regs regs = frame;
      machine_.int86(kPrintScreenInterrupt, regs);
      return true;
    }
    case KeyAction::kBreak:
      control_break(frame);
      break;
    case KeyAction::kPause:
      pause();
      return true;
    case KeyAction::kReboot:
      machine_.log().write_once("keyboard Ctrl+Alt+Del",
                                "keyboard: Ctrl+Alt+Del pressed; this machine does not restart");
      break;
    case KeyAction::kUnknown:
      machine_.log().write_once("keyboard key " + key_text(key),
                                "keyboard: key " + key_text(key) + " is not one the BIOS knows");
      break;
  }
  return false;
}

void Keyboard::control_break(sys::Regs& frame) {
  buffer_.flush();
  data(kBreakFlag) |= kBreakSeen;
  sys::Regs regs = frame;
  machine_.int86(kKeyboardBreakInterrupt, regs);
  // A zero word tells INT 16h readers that Break was pressed.
  store(0x0000);
}

void Keyboard::pause() {
  data(bda::kKeyboardFlags2) |= kHoldState;
  // The BIOS holds the interrupted program inside this interrupt, with
  // interrupts enabled, until the next key clears the hold state.
  end_of_interrupt();
  machine_.set_interrupt_flag(true);
  while (data(bda::kKeyboardFlags2) & kHoldState) machine_.idle();
}

}  // namespace pc
