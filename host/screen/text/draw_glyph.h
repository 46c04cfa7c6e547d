// A character drawn at the text cursor, the cursor moved on after it.
#pragma once

#include <cstdint>

namespace host {

struct HostData;

// Draws the glyph of `code` in the current size and colours with its bottom
// line on pixel line 7 of the cursor's cell, then advances the cursor,
// wrapping after column 40 and scrolling the text window below its last row.
// The caller hides the cursor around it.
void draw_glyph(HostData& h, uint8_t code);

}  // namespace host
