// What scrolling and clearing the text window do to each adapter's memory:
// block moves and fills of whole character rows, never group by group.
#pragma once

#include <cstdint>

#include "host/base/host_state.h"
#include "host/base/screen_geometry.h"

namespace host {

// The rows of the text window, on the screen: 0 <= top <= bottom <= 24.
struct TextWindowRows {
  uint16_t top = 0;
  uint16_t bottom = kTextRows - 1;

  uint16_t start() const { return uint16_t(top * kBytesPerRow); }
  uint16_t end() const { return uint16_t((bottom + 1) * kBytesPerRow); }
  uint16_t last_row_start() const { return uint16_t(bottom * kBytesPerRow); }
};

// `fill` is the adapter colour of what the scroll uncovers; on CGA
// `record_pair` is the colour record entry of every uncovered group.
void cga_scroll_text_window(HostData& h, const TextWindowRows& w, uint8_t fill, uint8_t record_pair,
                            bool smooth);
void cga_clear_text_window(HostData& h, const TextWindowRows& w, uint8_t fill, uint8_t record_pair);

void ega_scroll_text_window(const TextWindowRows& w, uint8_t fill, bool smooth);
void ega_clear_text_window(const TextWindowRows& w, uint8_t fill);

// What Hercules uncovers is always dark.
void hercules_scroll_text_window(const TextWindowRows& w, bool smooth);
void hercules_clear_text_window(const TextWindowRows& w);

}  // namespace host
