#include "host/input/keyboard_services.h"

#include "api/host_services.h"
#include "api/mo5_keys.h"
#include "host/base/host_state.h"
#include "host/input/bios_keyboard.h"
#include "host/input/function_keys.h"
#include "host/input/keyboard_accents.h"

namespace host {

namespace {

constexpr uint8_t kYes = 0xFF;
constexpr uint8_t kNo = api::kNoKeyWaiting;
constexpr uint8_t kNoKey = 0x00;

constexpr uint8_t kEscapeCharacter = 0x1B;
// Up to Ç character codes pass unchanged; above it are accented letters.
constexpr uint8_t kLastPassedCharacter = 0x80;

// A key waiting, counting the codes of an accent sequence not yet delivered.
uint8_t key_waiting(const KeyState& keys) {
  if (keys.accent_pending != 0x00) return kYes;
  return bios_key_available() ? kYes : kNo;
}

// The MO5 code of a key just taken from the BIOS; an accented letter leaves
// the rest of its sequence in `keys`.
uint8_t translate(BiosKey key, KeyState& keys) {
  if (key.character == 0x00) return function_key_code(key.scan);
  if (key.character == kEscapeCharacter) return api::kMo5KeyStop;
  if (key.character <= kLastPassedCharacter) return key.character;
  const AccentedLetter* letter = find_accented_letter(key.character);
  if (letter == nullptr) return kNoKey;  // the key is lost
  keys.accent_letter = letter->accent_letter;
  keys.base_letter = letter->base_letter;
  keys.pending_count = 2;
  keys.accent_pending = 0xFF;
  return kAccentIntroducer;
}

uint8_t read_key(KeyState& keys) {
  if (keys.pending_count == 1) {
    keys.pending_count = 0;
    keys.accent_pending = 0x00;
    return keys.base_letter;
  }
  if (keys.pending_count == 2) {
    keys.pending_count = 1;
    return keys.accent_letter;
  }
  if (key_waiting(keys) == kNo) return kNoKey;
  return translate(bios_take_key(), keys);
}

}  // namespace

void service_caps_lock(sys::Regs& frame) {
  set_caps_lock_bit(frame.al() != 0);
}

void service_key_waiting(sys::Regs& frame) {
  frame.al() = key_waiting(state().keys);
}

void service_read_key(sys::Regs& frame) {
  frame.al() = read_key(state().keys);
}

}  // namespace host
