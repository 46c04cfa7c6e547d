// One pixel line of a character put into the planes and shown.
#pragma once

#include <cstdint>

namespace host {

struct HostData;

// Stores `byte` in the forme plane at `offset` (0..7999) and shows the group:
// in the current colours, which the couleur plane takes as well, or, with
// colour lock, in the colours the group already has.
void write_glyph_byte(HostData& h, uint16_t offset, uint8_t byte);

}  // namespace host
