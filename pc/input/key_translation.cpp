#include "pc/input/key_translation.h"

#include "pc/core/bios_data_area.h"
#include "pc/input/key_codes.h"
#include "pc/input/key_table.h"

namespace pc {

namespace {

constexpr uint8_t kShift = bda::kLeftShiftDown | bda::kRightShiftDown;

KeyAction store(uint16_t code) {
  if (code == kNoCode) return {};
  return {KeyAction::kStore, code};
}

// The BIOS decides the letters' case on the character code, not the key, as
// the last step before the buffer.
KeyAction apply_caps_lock(KeyAction action, uint8_t flags) {
  if (action.kind != KeyAction::kStore) return action;
  action.code = uint16_t((action.code & 0xFF00) | letter_case(uint8_t(action.code), flags));
  return action;
}

// The digit a keypad key types while Alt is held, -1 for the other keys.
int keypad_digit(uint8_t make_code) {
  switch (make_code) {
    case key::kInsert:
      return 0;
    case key::kEnd:
      return 1;
    case key::kDown:
      return 2;
    case key::kPageDown:
      return 3;
    case key::kLeft:
      return 4;
    case key::kKeypad5:
      return 5;
    case key::kRight:
      return 6;
    case key::kHome:
      return 7;
    case key::kUp:
      return 8;
    case key::kPageUp:
      return 9;
    default:
      return -1;
  }
}

uint8_t toggle_bit(uint8_t make_code) {
  switch (make_code) {
    case key::kCapsLock:
      return bda::kCapsLockOn;
    case key::kNumLock:
      return bda::kNumLockOn;
    case key::kScrollLock:
      return bda::kScrollLockOn;
    case key::kInsert:
      return bda::kInsertOn;
    default:
      return 0;
  }
}

// The keypad gives digits when exactly one of Num Lock and Shift is on.
bool keypad_numeric(uint8_t flags) {
  return ((flags & bda::kNumLockOn) != 0) != ((flags & kShift) != 0);
}

KeyAction translate_83(uint8_t make_code, KeyState& state) {
  const KeyCodes* codes = key_codes(make_code);
  if (codes == nullptr) return {KeyAction::kUnknown, 0};
  uint8_t& flags = state.flags;
  const bool ctrl = flags & bda::kCtrlDown;
  const bool alt = flags & bda::kAltDown;

  // The shift keys only change the shift bits, which the event has set.
  if (make_code == key::kLeftShift || make_code == key::kRightShift || make_code == key::kCtrl ||
      make_code == key::kAlt) {
    return {};
  }
  // Toggle keys; with Ctrl they are ordinary keys (Pause, Break), and Ins is
  // the digit 0 when the keypad types digits or Alt is held.
  if (const uint8_t bit = toggle_bit(make_code); bit != 0 && !ctrl) {
    if (make_code == key::kInsert && !alt && keypad_numeric(flags)) return store(codes->shift);
    if (make_code != key::kInsert || !alt) {
      flags ^= bit;
      return make_code == key::kInsert ? store(codes->normal) : KeyAction{};
    }
  }

  if (alt) {
    if (ctrl && make_code == key::kDelete) return {KeyAction::kReboot, 0};
    if (const int digit = keypad_digit(make_code); digit >= 0) {
      state.alt_input = uint8_t(state.alt_input * 10 + digit);
      return {};
    }
    if (make_code != key::kSpace) state.alt_input = 0;
    return store(codes->alt);
  }
  if (ctrl) {
    if (make_code == key::kScrollLock) return {KeyAction::kBreak, 0};
    if (make_code == key::kNumLock) return {KeyAction::kPause, 0};
    return store(codes->ctrl);
  }
  if (make_code >= key::kHome) {
    return store(keypad_numeric(flags) ? codes->shift : codes->normal);
  }
  if (flags & kShift) {
    if (make_code == key::kPrtScStar) return {KeyAction::kPrintScreen, 0};
    return apply_caps_lock(store(codes->shift), flags);
  }
  return apply_caps_lock(store(codes->normal), flags);
}

// The enhanced keyboard's extra keys. The keyboard itself sends them so that
// an 83-key BIOS takes the cursor block for cursor keys whatever Num Lock and
// Shift say, keypad Enter for Enter, keypad / for '/' and the Print Screen key
// for Shift+PrtSc; with Alt, Print Screen is SysReq, which that BIOS ignores.
KeyAction translate_extended(uint8_t make_code, KeyState& state) {
  uint8_t& flags = state.flags;
  const bool ctrl = flags & bda::kCtrlDown;
  const bool alt = flags & bda::kAltDown;
  switch (make_code) {
    case key::kCtrl:
    case key::kAlt:
      return {};
    case key::kEnter:
      return translate_83(make_code, state);
    case key::kSlash:
      return ctrl || alt ? KeyAction{} : store(key_codes(make_code)->normal);
    case key::kPrtScStar:
      if (alt) return {};
      return ctrl ? store(key_codes(make_code)->ctrl) : KeyAction{KeyAction::kPrintScreen, 0};
    case key::kHome:
    case key::kUp:
    case key::kPageUp:
    case key::kLeft:
    case key::kRight:
    case key::kEnd:
    case key::kDown:
    case key::kPageDown:
    case key::kInsert:
    case key::kDelete: {
      const KeyCodes* codes = key_codes(make_code);
      if (alt)
        return ctrl && make_code == key::kDelete ? KeyAction{KeyAction::kReboot, 0} : KeyAction{};
      if (ctrl) return store(codes->ctrl);
      if (make_code == key::kInsert) flags ^= bda::kInsertOn;
      return store(codes->normal);
    }
    default:
      return {KeyAction::kUnknown, 0};
  }
}

}  // namespace

uint8_t letter_case(uint8_t c, uint8_t flags) {
  const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  if (!letter) return c;
  const bool capital = ((flags & bda::kCapsLockOn) != 0) != ((flags & kShift) != 0);
  return capital ? uint8_t(c & ~0x20) : uint8_t(c | 0x20);
}

KeyAction translate_key(uint16_t key, KeyState& state) {
  if ((key & 0xFF00) == key::kExtended) return translate_extended(uint8_t(key), state);
  if (key > 0xFF) return {KeyAction::kUnknown, 0};
  return translate_83(uint8_t(key), state);
}

}  // namespace pc
