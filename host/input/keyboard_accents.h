// The accented letters of code page 437 that reach the client, each as the
// MO5 accent sequence 0x16, accent letter, base letter.
#pragma once

#include <cstdint>

#include "host/screen/accent_letters.h"

namespace host {

// The accent code that starts every accent sequence.

struct AccentedLetter {
  uint8_t accent_letter;  // 'A' grave, 'B' acute, 'C' circumflex, 'H' diaeresis, 'K' cedilla
  uint8_t base_letter;    // lower case
};

// The sequence for the code page 437 character `pc_code`, or nullptr when the
// MO5 has no way to write it.
const AccentedLetter* find_accented_letter(uint8_t pc_code);

}  // namespace host
