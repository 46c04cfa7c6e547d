// Service 22: one value of the screen state (or of the sound and pointer
// state that the same call reaches) exchanged for the client's.
#include "host/base/host_state.h"
#include "host/screen/planes/colours.h"

namespace host {

namespace {

constexpr uint16_t kLastSelector = 13;

uint16_t exchange_unsigned(uint8_t& field, uint16_t value) {
  const uint8_t previous = field;
  field = uint8_t(value);
  return previous;
}

template <class Signed>
uint16_t exchange_signed(Signed& field, uint16_t value) {
  static_assert(sizeof(Signed) == 1);
  const int8_t previous = int8_t(field);
  field = Signed(uint8_t(value));
  return uint16_t(int16_t(previous));
}

template <class Word>
uint16_t exchange_word(Word& field, uint16_t value) {
  static_assert(sizeof(Word) == 2);
  const uint16_t previous = uint16_t(field);
  field = Word(value);
  return previous;
}

// Selector 1: the colour of points, lines and circles. 0..15 draw in that
// colour, 0x0080 inverts, 0xFF..0xF0 (-1..-16) paint background colour 0..15.
// The client may give other bytes; only the low nibble of the colour then
// reaches colour_map.
uint16_t exchange_graphics_foreground(ScreenState& s, uint16_t value) {
  const int8_t previous = s.fg_colour;
  const uint8_t n = uint8_t(value);
  s.fg_colour = int8_t(n);
  if ((n & 0x80) == 0) {
    s.pen = int8_t(s.colour_map[n & 0x0F]);
  } else if (value == 0x0080) {
    s.pen = int8_t(0x80);
  } else {
    const uint8_t k = uint8_t(0xFF - n);
    s.pen = int8_t(-(s.colour_map[k & 0x0F] + 1));
  }
  return uint16_t(int16_t(previous));
}

}  // namespace

void service_exchange_state(sys::Regs& frame) {
  if (frame.cx > kLastSelector) {
    frame.si = 0xFFFF;
    return;
  }
  HostData& h = state();
  ScreenState& s = h.screen;
  const uint16_t v = frame.si;
  uint16_t previous = 0;
  switch (frame.cx) {
    case 0:
      previous = exchange_unsigned(s.pen_char, v);
      break;
    case 1:
      previous = exchange_graphics_foreground(s, v);
      break;
    case 2:
      previous = exchange_word(h.notes.octave, v);
      break;
    case 3:
      previous = exchange_word(h.notes.fourth, v);
      break;
    case 4:
      previous = exchange_word(h.notes.length, v);
      break;
    case 5:
      previous = exchange_word(h.notes.tempo, v);
      break;
    case 6:
      previous = exchange_word(s.graphic_x, v);
      break;
    case 7:
      previous = exchange_word(s.graphic_y, v);
      break;
    case 8:
      previous = exchange_signed(s.cursor_row, v);
      break;
    case 9:
      previous = exchange_signed(s.cursor_column, v);
      break;
    case 10:
      previous = exchange_unsigned(s.char_size, v);
      break;
    case 11:
      previous = exchange_unsigned(s.attribute, v);
      break;
    case 12:
      previous = exchange_signed(h.shell.pointer_flash_duration, v);
      break;
    case 13:
      previous = exchange_unsigned(s.collision, v);
      break;
  }
  frame.si = previous;
}

}  // namespace host
