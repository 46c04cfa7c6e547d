// Code page 437, the PC's character set: what each byte of text-mode video
// memory shows, as a Unicode code point. Codes 01h-1Fh and 7Fh are the
// character generator's pictures (smileys, card suits, arrows, the house),
// not control characters.
#pragma once

#include <cstdint>

namespace pc::cp437 {

char32_t to_unicode(uint8_t code);
// The code whose picture is `code_point`, or 0 when code page 437 has none.
uint8_t from_unicode(char32_t code_point);

}  // namespace pc::cp437
