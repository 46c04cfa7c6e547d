// UTF-8 as SDL gives text input and as kel_em's translated messages are
// written: one code point at a time.
#pragma once

namespace front {

// Decodes one UTF-8 sequence at *p, advancing it; 0xFFFD for a bad one.
inline char32_t next_code_point(const unsigned char*& p) {
  const unsigned char c = *p++;
  if (c < 0x80) return c;
  int more = 0;
  char32_t cp = 0;
  if ((c & 0xE0) == 0xC0) {
    more = 1;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    more = 2;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    more = 3;
    cp = c & 0x07;
  } else {
    return 0xFFFD;
  }
  for (; more > 0; --more) {
    if ((*p & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (*p++ & 0x3F);
  }
  return cp;
}

}  // namespace front
