// Drawing a text mode's character cells into a picture, with a code page 437
// font taken at build time from a Debian console font.
#pragma once

#include <array>
#include <cstdint>

#include "pc/video/picture.h"
#include "pc/video/video_adapter.h"

namespace pc {

// The cell sizes of the adapters' text modes: CGA 8x8 (640x200), EGA 8x14
// (640x350), VGA 9x16 (720x400), Hercules and monochrome 9x14 (720x350). A
// nine-dot cell repeats the eighth column for the line-drawing codes C0h-DFh,
// as the character generators do, and leaves it dark otherwise.
enum class TextCell { k8x8, k8x14, k9x16, k9x14 };

struct TextScreen {
  const uint8_t* cells = nullptr;  // character, attribute pairs, row by row
  int columns = 80;
  int rows = 25;
  TextCursor cursor;                   // drawn steadily, on its start..end lines of the cell
  bool monochrome = false;             // attributes as the monochrome adapter shows them
  std::array<uint32_t, 16> colours{};  // RGB of attribute colours 0..15 (colour only)
};

void render_text(const TextScreen& screen, TextCell cell, Picture& picture);

}  // namespace pc
