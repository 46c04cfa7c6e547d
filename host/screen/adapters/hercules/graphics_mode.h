// The Hercules card's 720 x 348 graphics mode, which its BIOS does not know:
// set up through the card's own ports.
#pragma once

namespace host {

// Graphics page 0 shown, its memory cleared.
void set_hercules_graphics();

}  // namespace host
