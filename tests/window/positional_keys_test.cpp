#include "front/window/positional_keys.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The MO5's AZERTY rows on the places of a US keyboard: each place's MO5
// character without Shift and with it.
TEST(PositionalKeys, EachPlaceGivesTheMo5KeysCharacterThere) {
  const struct {
    SDL_Scancode place;
    char plain;
    char shifted;
  } cases[] = {
      // The digit row: digits without Shift, as on the MO5, not a French
      // PC's & é " ...
      {SDL_SCANCODE_1, '1', '!'},
      {SDL_SCANCODE_2, '2', '"'},
      {SDL_SCANCODE_5, '5', '%'},
      {SDL_SCANCODE_7, '7', '\''},
      {SDL_SCANCODE_9, '9', ')'},
      {SDL_SCANCODE_0, '0', '`'},
      {SDL_SCANCODE_MINUS, '-', '='},
      {SDL_SCANCODE_EQUALS, '+', ';'},
      // The top letter row begins A Z, where QWERTY has Q W.
      {SDL_SCANCODE_Q, 'a', 'A'},
      {SDL_SCANCODE_W, 'z', 'Z'},
      {SDL_SCANCODE_E, 'e', 'E'},
      {SDL_SCANCODE_P, 'p', 'P'},
      {SDL_SCANCODE_LEFTBRACKET, '/', '?'},
      {SDL_SCANCODE_RIGHTBRACKET, '*', ':'},
      // The home row: Q under the little finger, M after L.
      {SDL_SCANCODE_A, 'q', 'Q'},
      {SDL_SCANCODE_S, 's', 'S'},
      {SDL_SCANCODE_L, 'l', 'L'},
      {SDL_SCANCODE_SEMICOLON, 'm', 'M'},
      // The bottom row: W X C V B N , . @
      {SDL_SCANCODE_Z, 'w', 'W'},
      {SDL_SCANCODE_X, 'x', 'X'},
      {SDL_SCANCODE_N, 'n', 'N'},
      {SDL_SCANCODE_M, ',', '<'},
      {SDL_SCANCODE_COMMA, '.', '>'},
      {SDL_SCANCODE_PERIOD, '@', '^'},
      {SDL_SCANCODE_SPACE, ' ', ' '},
      // Places with no MO5 character key keep their PC meaning.
      {SDL_SCANCODE_SLASH, 0, 0},
      {SDL_SCANCODE_APOSTROPHE, 0, 0},
      {SDL_SCANCODE_GRAVE, 0, 0},
      {SDL_SCANCODE_RETURN, 0, 0},
      {SDL_SCANCODE_F1, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(front::mo5_char_at(c.place, false), uint8_t(c.plain)) << SDL_GetScancodeName(c.place);
    EXPECT_EQ(front::mo5_char_at(c.place, true), uint8_t(c.shifted))
        << "Shift+" << SDL_GetScancodeName(c.place);
  }
}

// All 26 letters are somewhere, each at one place: none lost or doubled by
// the rows' shift from QWERTY.
TEST(PositionalKeys, EveryLetterHasOnePlace) {
  std::multiset<uint8_t> letters;
  for (int s = 0; s < SDL_NUM_SCANCODES; ++s) {
    const uint8_t c = front::mo5_char_at(SDL_Scancode(s), false);
    if (c >= 'a' && c <= 'z') letters.insert(c);
  }
  for (uint8_t c = 'a'; c <= 'z'; ++c) EXPECT_EQ(letters.count(c), 1u) << char(c);
}

}  // namespace
