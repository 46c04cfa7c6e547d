// A small activity module: it shows the variant it was started with through
// the host's text channel, waits for a key and ends. It is what an activity
// module needs at the least, and what the tests start in the catalogue's
// place.
#pragma once

#include <cstdint>

#include "sys/program.h"

namespace client {

extern const sys::ProgramInfo kSampleModule;

// The variant in a command tail: blanks, an optional '-', decimal digits.
// 0 when the tail holds no number.
int16_t variant_of_command_tail(const uint8_t* tail_text, uint8_t length);

}  // namespace client
