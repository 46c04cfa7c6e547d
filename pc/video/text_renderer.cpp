#include "pc/video/text_renderer.h"

#include <cstddef>

#include "pc/video/font_data.h"
#include "pc/video/picture_size.h"

namespace pc {

namespace {

struct CellShape {
  int width;
  int height;
  const uint8_t* font;
};

CellShape shape_of(TextCell cell) {
  switch (cell) {
    case TextCell::k8x8:
      return {8, 8, font::k8x8.data()};
    case TextCell::k8x14:
      return {8, 14, font::k8x14.data()};
    case TextCell::k9x16:
      return {9, 16, font::k8x16.data()};
    case TextCell::k9x14:
      return {9, 14, font::k8x14.data()};
  }
  return {8, 8, font::k8x8.data()};
}

// How one cell shows: its two colours, and whether its glyph is shown at
// all and underlined.
struct CellLook {
  uint32_t foreground;
  uint32_t background;
  bool glyph = true;
  bool underline = false;
};

constexpr uint32_t kMonoLit = 0xFFFFFF;
constexpr uint32_t kMonoDark = 0x000000;

// The monochrome adapter decodes attributes rather than taking colours from
// them: background 0 with foreground 0 shows nothing, background 7 with
// foreground 0 is reverse video, foreground 1 is underlined; the intensity
// and blink bits (3 and 7) do not change which of these a cell is.
CellLook mono_look(uint8_t attribute) {
  switch (attribute & 0x77) {
    case 0x00:
      return {kMonoDark, kMonoDark, false, false};
    case 0x70:
      return {kMonoDark, kMonoLit, true, false};
    default:
      return {kMonoLit, kMonoDark, true, (attribute & 0x07) == 0x01};
  }
}

// Bit 7 selects blinking on these adapters; the picture shows a blinking
// cell steadily, so only bits 4-6 give the background.
CellLook colour_look(const TextScreen& screen, uint8_t attribute) {
  return {screen.colours[attribute & 0x0F], screen.colours[(attribute >> 4) & 0x07], true, false};
}

// Whether the cursor covers `line` of its cell. With the
// start line past the end line the 6845 shows it from the start line to
// the bottom of the cell and from the top to the end line.
bool cursor_line(const TextCursor& c, int line) {
  if (c.start_line <= c.end_line) return line >= c.start_line && line <= c.end_line;
  return line >= c.start_line || line <= c.end_line;
}

}  // namespace

void render_text(const TextScreen& screen, TextCell cell, Picture& picture) {
  const CellShape shape = shape_of(cell);
  size_picture(picture, screen.columns * shape.width, screen.rows * shape.height);
  const int underline_line = shape.height - 2;
  const int cell_count = screen.columns * screen.rows;

  for (int index = 0; index < cell_count; ++index) {
    const uint8_t code = screen.cells[2 * index];
    const uint8_t attribute = screen.cells[2 * index + 1];
    const CellLook look = screen.monochrome ? mono_look(attribute) : colour_look(screen, attribute);
    const bool cursor_here = screen.cursor.visible && screen.cursor.address == index;
    // The character generator repeats the eighth dot into the ninth for the
    // line-drawing codes, so that their lines join across cells.
    const bool repeat_eighth = code >= 0xC0 && code <= 0xDF;
    const uint8_t* glyph = font::glyph(shape.font, shape.height, code);

    const int x0 = (index % screen.columns) * shape.width;
    const int y0 = (index / screen.columns) * shape.height;
    for (int line = 0; line < shape.height; ++line) {
      unsigned dots = look.glyph ? glyph[line] : 0u;
      unsigned ninth = repeat_eighth ? dots & 1u : 0u;
      if ((look.underline && line == underline_line) ||
          (cursor_here && cursor_line(screen.cursor, line))) {
        dots = 0xFF;
        ninth = 1;
      }
      uint32_t* out = &picture.at(x0, y0 + line);
      for (int bit = 7; bit >= 0; --bit)
        *out++ = (dots >> bit) & 1u ? look.foreground : look.background;
      if (shape.width == 9) *out = ninth ? look.foreground : look.background;
    }
  }
}

}  // namespace pc
