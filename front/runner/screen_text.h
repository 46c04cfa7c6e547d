// The characters of a text-mode screen as UTF-8 lines, for the console of a
// headless run.
#pragma once

#include <string>

#include "pc/machine.h"

namespace front {

// The rows of the page shown in the current text mode (trailing blanks and
// blank rows at the bottom dropped), each ending with a line feed; empty in
// the graphics modes.
std::string screen_text(pc::Machine& machine);

// One code page 437 byte as UTF-8.
std::string cp437_to_utf8(uint8_t c);

}  // namespace front
