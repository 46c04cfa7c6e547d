#include "pc/input/typed_char.h"

#include <initializer_list>

#include "pc/input/key_codes.h"
#include "pc/input/key_table.h"

namespace pc {

namespace {

struct FrenchKey {
  uint8_t cp437;
  uint16_t make_code;  // by the name of the US key at the same place
};

// On AZERTY the letters A, Z, Q, M, W sit where the US layout has Q, W, A, ;
// and Z.
constexpr FrenchKey kFrenchKeys[] = {
    {0x82, key::k2},             // é
    {0x8A, key::k7},             // è
    {0x87, key::k9},             // ç
    {0x85, key::k0},             // à
    {0x97, key::kQuote},         // ù
    {0xF8, key::kMinus},         // °, Shift
    {0x9C, key::kRightBracket},  // £, Shift
    {0xE6, key::kBackslash},     // µ, Shift
    {0xFD, key::kBackquote},     // ²
    // ^ then a vowel
    {0x83, key::kQ},  // â
    {0x88, key::kE},  // ê
    {0x8C, key::kI},  // î
    {0x93, key::kO},  // ô
    {0x96, key::kU},  // û
    // diaeresis (Shift+^) then a vowel
    {0x84, key::kQ},  // ä
    {0x89, key::kE},  // ë
    {0x8B, key::kI},  // ï
    {0x94, key::kO},  // ö
    {0x81, key::kU},  // ü
    {0x98, key::kY},  // ÿ
    {0x8E, key::kQ},  // Ä
    {0x99, key::kO},  // Ö
    {0x9A, key::kU},  // Ü
};

}  // namespace

uint8_t scan_code_for_char(uint8_t cp437) {
  if (cp437 >= 0x80) {
    for (const FrenchKey& k : kFrenchKeys) {
      if (k.cp437 == cp437) return uint8_t(k.make_code);
    }
    return 0;
  }
  // NUL is typed as Ctrl+2; elsewhere a zero character code marks a key
  // without one.
  if (cp437 == 0) return uint8_t(key::k2);
  // The main keys before the keypad: the unshifted key first, so that '*'
  // is the PrtSc key and not Shift+8, and Enter, not Ctrl+M, gives CR.
  for (uint16_t KeyCodes::*state : {&KeyCodes::normal, &KeyCodes::shift, &KeyCodes::ctrl}) {
    for (uint8_t make = key::kEsc; make <= key::kSpace; ++make) {
      const uint16_t code = key_codes(make)->*state;
      if (code != kNoCode && uint8_t(code) == cp437 && (code >> 8) == make) return make;
    }
  }
  return 0;
}

}  // namespace pc
