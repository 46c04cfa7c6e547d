// The letter a child types, from the MO5 key codes that come one by one:
// a plain letter is one code; an accented letter three, ACC (0x16), the
// accent letter and the base letter. A French keyboard's é gives all three
// at once; without such a key the child types them: ACC (the PC's End),
// then the accent, as its MO5 letter (A B C H K) or as its mark (` ' ^ "
// ,), then the letter.
#pragma once

#include <cstdint>

#include "client/letters/mo5_letter.h"

namespace client {

enum class Typed : uint8_t {
  kNothing,    // a key that is no part of a letter
  kLetter,     // a whole letter, in `letter`
  kAskAccent,  // ACC: the accent comes next
  kAskBase,    // the accent, in `letter.accent`: the letter comes next
  kCancelled,  // the accent given up (the left arrow)
  kRefused,    // no accent, or no letter with that accent
};

struct TypedKey {
  Typed what;
  Letter letter;
};

struct LetterInput {
  uint8_t stage = 0;  // 0 a letter, 1 an accent, 2 an accent's letter
  uint8_t accent = 0;
};

TypedKey type_key(LetterInput& input, uint8_t code);

}  // namespace client
