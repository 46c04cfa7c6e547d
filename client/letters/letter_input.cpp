/*
 * Assembles one letter from key codes that arrive singly, the caller's LetterInput keeping the
 * place in the sequence between calls. A finished, refused or cancelled letter puts the stage back
 * to kBase, so the next code starts afresh.
 */
#include "client/letters/letter_input.h"

#include "client/module_kit/module.h"

namespace client {

namespace {

enum Stage : uint8_t { kBase, kAccentNext, kAccentedBase };

// A capital is taken as its small letter: Caps Lock does not make a
// letter wrong.
uint8_t small_letter(uint8_t code) {
  if (code >= 'A' && code <= 'Z') return uint8_t(code - 'A' + 'a');
  return code;
}

// The accent letter of an accent key, or 0.
uint8_t accent_of(uint8_t code) {
  switch (code) {
    case 'A':
    case '`':
      return 'A';
    case 'B':
    case '\'':
      return 'B';
    case 'C':
    case '^':
      return 'C';
    case 'H':
    case '"':
      return 'H';
    case 'K':
    case ',':
      return 'K';
    default:
      return 0;
  }
}

}  // namespace

TypedKey type_key(LetterInput& input, uint8_t code) {
  // Tested before the stage is looked at, so ACC in mid-sequence starts the accent over; the old
  // accent is overwritten before it is read again.
  if (code == api::kMo5KeyAccent) {
    input.stage = kAccentNext;
    return TypedKey{Typed::kAskAccent, Letter{}};
  }
  if (input.stage != kBase && code == api::kMo5KeyLeft) {
    input.stage = kBase;
    return TypedKey{Typed::kCancelled, Letter{}};
  }
  if (input.stage == kAccentNext) {
    const uint8_t accent = accent_of(code);
    if (accent == 0) {
      input.stage = kBase;
      return TypedKey{Typed::kRefused, Letter{}};
    }
    input.accent = accent;
    input.stage = kAccentedBase;
    return TypedKey{Typed::kAskBase, Letter{accent, 0}};
  }
  // Built before the stage is reset, which decides whether the stored accent counts: ACC, '\'',
  // 'E' gives {'B', 'e'}, a lone 'E' {0, 'e'}.
  const Letter l{input.stage == kAccentedBase ? input.accent : uint8_t(0), small_letter(code)};
  const bool accented = input.stage == kAccentedBase;
  input.stage = kBase;
  if (letter_exists(l)) return TypedKey{Typed::kLetter, l};
  return TypedKey{accented ? Typed::kRefused : Typed::kNothing, Letter{}};
}

}  // namespace client
