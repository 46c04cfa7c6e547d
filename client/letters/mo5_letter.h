// A letter as the MO5 writes it: a base letter, alone or with an accent
// letter before it ('A' grave, 'B' acute, 'C' circumflex, 'H' diaeresis,
// 'K' cedilla), as its accent sequence 0x16, accent, base gives it.
#pragma once

#include <cstdint>

namespace client {

struct Letter {
  uint8_t accent;  // 0 for a plain letter
  uint8_t base;    // a small letter
};

inline bool same_letter(Letter a, Letter b) {
  return a.accent == b.accent && a.base == b.base;
}

// Whether the host has a glyph for it: a plain small letter, or one of the
// fifteen accented ones (only small letters have them).
bool letter_exists(Letter l);

// The letters of an MO5 text, at most `max` of them; their count.
uint8_t letters_of(const char* text, Letter* letters, uint8_t max);

// The letter on the text channel, in the current colours and size.
void print_letter(Letter l);

}  // namespace client
