/*
 * Converts between MO5 text, where an accented letter takes three bytes, and Letter values;
 * letters_of splits the sequences that print_letter writes, and letter_exists checks a pair
 * against a table.
 */
#include "client/letters/mo5_letter.h"

#include "client/module_kit/module.h"

namespace client {

namespace {

// The pairs the host's character output draws: an accent letter and the
// base letters it goes on.
struct AccentBases {
  uint8_t accent;
  const char* bases;
};
constexpr AccentBases kAccented[] = {
    {'A', "aeu"}, {'B', "e"}, {'C', "aeiou"}, {'H', "aeiou"}, {'K', "c"},
};

bool is_small_letter(uint8_t c) {
  return c >= 'a' && c <= 'z';
}

}  // namespace

bool letter_exists(Letter l) {
  if (!is_small_letter(l.base)) return false;
  if (l.accent == 0) return true;
  for (const AccentBases& a : kAccented) {
    if (a.accent != l.accent) continue;
    for (const char* b = a.bases; *b != '\0'; ++b) {
      if (uint8_t(*b) == l.base) return true;
    }
  }
  return false;
}

uint8_t letters_of(const char* text, Letter* letters, uint8_t max) {
  uint8_t n = 0;
  const uint8_t* t = reinterpret_cast<const uint8_t*>(text);
  while (*t != 0 && n < max) {
    // Tested left to right, so a text cut off inside a sequence is not read past its terminator;
    // its accent code then becomes a plain letter, which letter_exists refuses. "\026Becole" gives
    // {'B', 'e'}, then c, o, l, e: five letters.
    if (*t == kAccent && t[1] != 0 && t[2] != 0) {
      letters[n++] = Letter{t[1], t[2]};
      t += 3;
    } else {
      letters[n++] = Letter{0, *t};
      ++t;
    }
  }
  return n;
}

void print_letter(Letter l) {
  if (l.accent == 0) {
    print_char(l.base);
    return;
  }
  const uint8_t sequence[3] = {kAccent, l.accent, l.base};
  print_bytes(sequence, 3);
}

}  // namespace client
