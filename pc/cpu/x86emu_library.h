// Debian's libx86emu, included once here: its header defines short type
// names (u8, u16, ...) as macros, which go again at the end of this file so
// that they reach no other code.
#pragma once

#include <x86emu.h>

#undef u8
#undef u16
#undef u32
#undef u64
#undef s8
#undef s16
#undef s32
#undef s64
