// The variant an activity module was started with: the catalogue hands it
// over in the command tail, a space and the number in decimal.
#pragma once

#include <cstdint>

namespace client {

// The variant in the program's own command tail (PSP offset 80h).
int16_t module_variant();

// The variant in a command tail's text: blanks, an optional '-', decimal
// digits. 0 when the tail holds no number.
int16_t variant_of_command_tail(const uint8_t* tail_text, uint8_t length);

}  // namespace client
