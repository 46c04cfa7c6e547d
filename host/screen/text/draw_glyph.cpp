#include "host/screen/text/draw_glyph.h"

#include "host/base/doubled_bits.h"
#include "host/base/host_state.h"
#include "host/base/screen_geometry.h"
#include "host/screen/planes/scroll.h"
#include "host/screen/text/glyph_byte.h"
#include "sys/machine.h"

namespace host {

namespace {

constexpr uint8_t kDoubleHeight = 0x01;
constexpr uint8_t kDoubleWidth = 0x02;
constexpr uint8_t kFirstExtendedCode = 128;

// Codes from 128 on come from the table service 15 chose, copied into
// `buffer`; before the first service 10 has set one, from the built-in table.
const uint8_t* glyph_of(const HostData& h, uint8_t code, uint8_t (&buffer)[kGlyphBytes]) {
  const sys::FarPtr table = h.screen.ext_glyph_table;
  if (code < kFirstExtendedCode || table.is_null()) return h.fonts.glyphs + code * kGlyphBytes;
  sys::read_far(buffer, table.plus(uint16_t((code - kFirstExtendedCode) * kGlyphBytes)),
                kGlyphBytes);
  return buffer;
}

bool on_screen(int16_t group_column) {
  return group_column >= 0 && group_column < kTextColumns;
}

// The usual case, a normal-size character inside the screen: eight groups
// from the cell's bottom line up.
void draw_plain(HostData& h, const uint8_t* glyph, uint16_t bottom) {
  for (uint16_t i = 0; i < kGlyphBytes; ++i, bottom = uint16_t(bottom - kBytesPerLine)) {
    write_glyph_byte(h, bottom, glyph[i]);
  }
}

// Any size, inverted or not, anywhere: the cursor's row and column come
// from the client (position sequences, service 22) and need not lie on the
// screen. The parts of a character outside the 40 x 25 cells are not drawn,
// so that nothing else in the planes is written. Each pixel line is checked
// by its own start, and each half by its own column: a left half off the
// screen's left edge must not hide the right half, and a line past the
// bottom must not let the right half's group fall into the next record.
void draw_clipped(HostData& h, const uint8_t* glyph, bool invert, bool tall, bool wide) {
  const ScreenState& s = h.screen;
  const int16_t group_column = int16_t(s.cursor_column - 1);
  const bool left_shown = on_screen(group_column);
  const bool right_shown = wide && on_screen(int16_t(group_column + 1));
  if (!left_shown && !right_shown) return;
  const uint8_t copies = tall ? 2 : 1;
  int32_t line = int32_t(s.cursor_row) * kBytesPerRow + (kCellLines - 1) * kBytesPerLine;
  for (uint16_t i = 0; i < kGlyphBytes && line >= 0; ++i) {
    const uint8_t byte = invert ? uint8_t(~glyph[i]) : glyph[i];
    for (uint8_t copy = 0; copy < copies && line >= 0; ++copy, line -= kBytesPerLine) {
      if (line >= int32_t(kPlaneSize)) continue;
      const auto left = uint16_t(line + group_column);
      if (!wide) {
        write_glyph_byte(h, left, byte);
        continue;
      }
      const uint16_t spread = kDoubledBits.of[byte];
      if (left_shown) write_glyph_byte(h, left, uint8_t(spread >> 8));
      if (right_shown) write_glyph_byte(h, uint16_t(left + 1), uint8_t(spread));
    }
  }
}

}  // namespace

// The cursor moves on after a character as if all of it had been drawn.
void draw_glyph(HostData& h, uint8_t code) {
  ScreenState& s = h.screen;
  uint8_t buffer[kGlyphBytes];
  const uint8_t* glyph = glyph_of(h, code, buffer);
  // Hercules, and CGA or EGA with /NB, show no colours to swap: inverse video
  // inverts the pixels instead.
  const bool invert =
      s.inverse_video == 0xFF && (!adapter_of(h).shows_colours || h.shell.options.monochrome != 0);
  const bool tall = (s.char_size & kDoubleHeight) != 0;
  const bool wide = (s.char_size & kDoubleWidth) != 0;
  if (!invert && !tall && !wide && s.cursor_row >= 0 && s.cursor_row < kTextRows &&
      s.cursor_column >= 1 && s.cursor_column <= kTextColumns) {
    draw_plain(h, glyph,
               uint16_t(s.cursor_row * kBytesPerRow + (kCellLines - 1) * kBytesPerLine +
                        s.cursor_column - 1));
  } else {
    draw_clipped(h, glyph, invert, tall, wide);
  }

  s.cursor_column = int8_t(s.cursor_column + (wide ? 2 : 1));
  if (s.cursor_column <= kTextColumns) return;
  s.cursor_column = 1;
  s.cursor_row = int8_t(s.cursor_row + (tall ? 2 : 1));
  if (s.cursor_row > s.text_window_bottom) scroll_text_window();
}

}  // namespace host
