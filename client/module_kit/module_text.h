// The text helpers of the activity modules: one character, and the rows a
// module writes its messages and counts on.
#pragma once

#include <cstdint>

#include "client/binding/host_binding.h"

namespace client {

// One byte of MO5 text: a character, or an extended glyph's code. Inline,
// so that a module that does not write one carries none of it.
inline void print_char(uint8_t c) {
  print_bytes(&c, 1);
}

// A row that a module writes afresh each time: in `colour` on black, from
// column 1.
struct MessageLine {
  uint8_t row;
  int16_t colour;
};
// The row cleared, and the text position at its column 1, for what
// follows.
void begin_line(MessageLine line);
// The row cleared and the text on it.
void say(MessageLine line, const char* text);

}  // namespace client
