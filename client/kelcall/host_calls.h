// The kel_em services that kelcall itself uses, through INT 61h.
#pragma once

#include <cstdint>

namespace kelcall {

// Service 10 with AL = 1: graphics mode, and the DOS hook that draws the
// writes to the first file created or opened afterwards.
void enter_graphics_with_text_channel();
// Services 25 and 27: waits until a key is there, then takes it; its MO5
// key code.
uint8_t wait_for_key();
// Service 29: the hooks removed, the start-up video mode back.
void leave_graphics();

}  // namespace kelcall
