// Typed calls of the host's drawing, pen, sound, printer and block services,
// for activity modules. Each sets every register its service reads, so what
// an earlier call left in the register block does not matter.
//
// Cells are counted as text_at counts them: columns 0..39, rows 0..24 from
// the top left, whatever numbering the service itself takes. Pixels are
// x 0..319, y 0..199.
#pragma once

#include <cstdint>

namespace client {

// Points, lines and circles (service 22, selector 1): an MO5 colour 0..15
// sets pixels in that colour; kXorColour inverts them; background(c) clears
// them and gives their groups the background colour c. Text colours set
// the graphics colour too, so a module sets it again after writing text.
constexpr int16_t kXorColour = 0x80;
constexpr int16_t background(int16_t colour) {
  return int16_t(-colour - 1);
}
void graphics_colour(int16_t colour);

// Service 22: exchanges one state value; the previous one, or -1 (0xFFFF)
// for a selector above 13.
int16_t exchange_state(uint16_t selector, int16_t value);

// The colour of a pixel (service 0): the group's foreground colour 0..15
// when the pixel is set, -(background colour + 1) when it is not.
int8_t point_colour(int16_t x, int16_t y);
// A point (service 5), which becomes the graphics position.
void draw_point(int16_t x, int16_t y);
// A line from the graphics position (service 12), whose end becomes it.
void draw_line(int16_t x, int16_t y);
// Moves the graphics position without drawing (service 22, selectors 6, 7).
void move_to(int16_t x, int16_t y);
// A circle (service 34); only the part on the screen is drawn.
void draw_circle(int16_t x, int16_t y, int16_t radius);

// A rectangle of text cells.
struct CellRect {
  uint8_t column, row, width, height;
};
// Inverts every pixel of the cells (service 33); twice gives them back.
void invert_cells(CellRect cells);
// Clears the cells to the current text background (service 30).
void clear_cells(CellRect cells);
// The character a cell shows (service 23), looked for among the base font
// and the first `extended` glyphs of the extended table (codes 128 on):
// 0x20 for a blank cell, 0 when none matches. An accented letter gives 0x16
// and then, on the next two calls, its accent letter and its base letter.
uint8_t recognise(uint8_t column, uint8_t row, uint8_t extended);

// A rectangle of both planes saved into `buffer` as a compressed screen
// block (service 6): its length, or 0 when `size` bytes are too few. The
// buffer must be in the program's far data.
uint16_t save_block(uint8_t* buffer, uint16_t size, CellRect cells);
// A block drawn again with its top left cell at `column`, `row` (service
// 13), clipped to the screen.
void draw_block(const uint8_t* block, uint8_t column, uint8_t row);

// The light pen (service 19): on is false while there is no pen (no mouse,
// the /NM option, or a mouse left still for about two seconds).
struct PenPosition {
  bool on;
  int16_t x, y;
};
PenPosition pen_position();
// The pen's buttons (service 31): bit 0 the tip (the left mouse button),
// bit 1 the right button; 0 without a pen. It returns no sooner than two
// timer ticks after the previous call did, which paces a polling loop.
uint8_t pen_buttons();
// The presses of the pen's tip since the last call and where the last one
// was, from the host's mouse interface in graphics mode (mouse function 5,
// column halved back to MO5 pixels). A press and release between two polls
// is seen here though pen_buttons missed it. count is 0 while pen_position
// sees no pen: the mouse interface is asked only while the host's is there.
struct PenPresses {
  uint16_t count;
  int16_t x, y;
};
PenPresses pen_presses();
// The releases of the tip since the last call (mouse function 6), as
// pen_presses counts the presses: a still pen reads as lifted, and this
// tells whether the tip really was let go meanwhile.
PenPresses pen_releases();
// Whether the host follows a mouse as the light pen, as host_open found:
// not without a mouse driver, nor when the host was started with /NM.
bool pen_in_use();

// A note (service 24): '0' a rest, '1'..'<' the semitones C..B of the
// octave of note_parameter selector 2 (16 lowest .. 1 highest). Returns
// when it has sounded: tempo (selector 5) x length (selector 4) x 50 / 24
// milliseconds, 250 ms as host_open sets them.
void play_note(uint8_t code);
// The bell (service 9).
void beep();

// The screen's forme plane on the printer (service 32), each pixel 2 x 2
// dots with double_size: 0 when printed, 0xFF when the printer was not
// ready (nothing printed), else the status that stopped it.
uint8_t hard_copy(bool double_size);

}  // namespace client
