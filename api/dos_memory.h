// The memory block DOS gave the program (function 4Ah).
#pragma once

#include <cstdint>

#include "api/dos_result.h"

namespace api {

// Function 4Ah: the block at `segment` made `paragraphs` long; what it gives
// up goes back to DOS for the next program. Fails when the block cannot
// grow that far.
DosResult dos_resize_block(uint16_t segment, uint16_t paragraphs);

}  // namespace api
