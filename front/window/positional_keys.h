// The positional keyboard: the PC key in the MO5 key's place. The MO5's
// keyboard is AZERTY; a key of the desktop's keyboard, named by its place
// (an SDL scancode, the place on a US keyboard), gives the character that
// the MO5 key at that place gives, whatever the desktop's layout prints on
// its cap. So on a QWERTY keyboard the key under the left little finger, A,
// gives the MO5's q.
//
// The MO5's rows, left to right (with Shift after the slash):
//   1/! 2/" 3/# 4/$ 5/% 6/& 7/' 8/( 9/) 0/` -/= +/;
//   a z e r t y u i o p / /? * /:
//   q s d f g h j k l m
//   w x c v b n ,/< ./> @/^
// The MO5's own keys outside these rows (STOP, CNT, ACC, BASIC, RAZ, the
// arrows) are not characters; they, and the PC keys past the MO5's rows,
// keep their PC meaning.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace front {

// The code page 437 character of the MO5 key at the place of `scancode`,
// with Shift or without: a letter in upper case with Shift, else in lower
// case. 0 for a place with no MO5 character key.
uint8_t mo5_char_at(SDL_Scancode scancode, bool shift);

}  // namespace front
