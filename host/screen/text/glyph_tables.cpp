// Services 15 and 28: the client's hold on the glyph tables.
#include "host/base/host_state.h"
#include "host/screen/text/char_output.h"
#include "host/screen/text/fonts.h"
#include "sys/machine.h"

namespace host {

// The table is not checked: from now on every character from 128 on is
// read, 8 bytes, from wherever the client points.
void service_set_glyph_table(sys::Regs& frame) {
  ScreenState& s = state().screen;
  const sys::FarPtr previous = s.ext_glyph_table;
  s.ext_glyph_table = sys::far_ptr(frame.si, frame.cx);
  frame.si = previous.seg;
  frame.cx = previous.off;
}

// Always into the built-in tables, whichever table service 15 chose; what is
// on the screen already keeps its shape.
void service_define_glyph(sys::Regs& frame) {
  uint8_t* glyph = state().fonts.glyphs + frame.al() * kGlyphBytes;
  sys::read_far(glyph, sys::far_ptr(frame.si, frame.cx), kGlyphBytes);
}

}  // namespace host
