// Service 23: which character a text cell shows, found by comparing its
// pixels with the built-in glyphs.
#include "host/base/host_state.h"
#include "host/base/screen_geometry.h"
#include "host/screen/text/accent_table.h"
#include "host/screen/text/char_output.h"
#include "host/screen/text/cursor.h"
#include "host/screen/text/fonts.h"

namespace host {

namespace {

constexpr uint8_t kAccentSequence = 0x16;
constexpr uint16_t kFirstCandidate = 0x11;
constexpr uint16_t kLastCode = 255;

// The cell's forme bytes from its bottom pixel line up, as a glyph is
// stored; false for a cell off the screen, which shows no character.
bool read_cell(const HostData& h, uint16_t row, uint16_t column, uint8_t (&cell)[kGlyphBytes]) {
  if (row >= kTextRows || column < 1 || column > kTextColumns) return false;
  uint16_t at = uint16_t(row * kBytesPerRow + (kCellLines - 1) * kBytesPerLine + column - 1);
  for (uint16_t i = 0; i < kGlyphBytes; ++i, at = uint16_t(at - kBytesPerLine)) {
    cell[i] = h.planes.forme[at];
  }
  return true;
}

bool same_glyph(const uint8_t (&cell)[kGlyphBytes], const uint8_t* glyph) {
  for (uint16_t i = 0; i < kGlyphBytes; ++i) {
    if (cell[i] != glyph[i]) return false;
  }
  return true;
}

// The first code from 0x11 on whose glyph the cell shows, or 0. The search
// ends at code n + 127, and at 255 for n above 128, where the built-in tables
// end.
uint8_t recognise(const HostData& h, uint16_t row, uint16_t column, uint8_t n) {
  uint8_t cell[kGlyphBytes];
  if (!read_cell(h, row, column, cell)) return 0;
  uint16_t last = uint16_t(n + 127);
  if (last > kLastCode) last = kLastCode;
  for (uint16_t code = kFirstCandidate; code <= last; ++code) {
    if (same_glyph(cell, h.fonts.glyphs + code * kGlyphBytes)) return uint8_t(code);
  }
  return 0;
}

}  // namespace

// An accented letter comes out as its accent sequence, 0x16 now and the two
// letters on the next two calls, whatever those pass.
void service_recognise(sys::Regs& frame) {
  HostData& h = state();
  OutputState& o = h.output;
  if (o.readback_count == 2) {
    frame.al() = o.readback_accent;
    o.readback_count = 1;
    return;
  }
  if (o.readback_count == 1) {
    frame.al() = o.readback_base;
    o.readback_count = 0;
    return;
  }
  hide_cursor();
  const uint8_t code = recognise(h, frame.cl(), frame.si, frame.al());
  show_cursor();
  if (code >= kFirstAccented && code <= kLastAccented) {
    const AccentPair pair = accent_pair_of(code);
    o.readback_accent = pair.accent;
    o.readback_base = pair.base;
    o.readback_count = 2;
    frame.al() = kAccentSequence;
    return;
  }
  frame.al() = code;
}

}  // namespace host
