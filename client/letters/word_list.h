// The words of the game: short French words a child knows, each with the
// letter that is hidden, most often its accented one.
#pragma once

#include <cstdint>

namespace client {

struct Word {
  const char* text;  // MO5 text, accented letters as accent sequences
  uint8_t hidden;    // the hidden letter's place, from 0
};

// The longest word: its large letters are 4 cells wide each.
constexpr uint8_t kMaxWordLetters = 8;

extern const Word kWords[];
extern const uint8_t kWordCount;

}  // namespace client
