// The display adapter's memory and palette in one block of bytes, as the DOS
// test tool VDUMP writes them on a real PC (tests/dos/programs/vdump.cpp), so
// that the two can be compared byte for byte:
//
//   the BIOS video mode (0040:0049), then
//   mode 0Dh: the four planes, 8000 bytes each from plane 0, and the 16
//             palette registers and the overscan register;
//   mode 4:   the 16 KiB at B800h and the BIOS's copy of the CGA colour
//             select register (0040:0066);
//   mode 7:   the 32 KiB of page 0 at B000h;
//   any other mode: nothing more.
#pragma once

#include <cstdint>
#include <vector>

namespace pc {

class Machine;

std::vector<uint8_t> video_dump(Machine& machine);

}  // namespace pc
