// The catalogue's picture: heading, icons and titles, the bottom line, and
// the highlight on the selected title.
#pragma once

#include <cstdint>

namespace client {

// The MO5 colours of the catalogue's text and of its background and border.
constexpr int16_t kCatalogueTextColour = 6;
constexpr int16_t kCatalogueBackground = 0;

// The heading, the icon glyphs, the fourteen entries and the bottom line,
// on a cleared screen.
void draw_catalogue();

// Entry 0 highlighted, as at start.
void highlight_first_entry();

// The entry's title in its place, in the colours and inverse state the
// host has now.
void draw_title(int16_t index);

}  // namespace client
