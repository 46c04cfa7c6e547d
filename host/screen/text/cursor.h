// The MO5 text cursor: a line drawn over the emulated screen with
// draw_overlay_byte, never stored in the planes, blinking with the timer
// tick. Every drawing operation brackets its work with hide_cursor and
// show_cursor, which nest and also hide and show the mouse pointer.
#pragma once

#include <cstdint>

#include "sys/regs.h"

namespace host {

void cursor_on();
void cursor_off();
void hide_cursor();
void show_cursor();
void toggle_cursor();
// Moves the text cursor (row 0..24, column 1..40) and the BIOS cursor with it.
void set_cursor(int8_t row, int8_t column);
// The cursor's part of the timer tick: every fourth tick while it is shown,
// the line changes between the cell's foreground and background colours.
void cursor_blink_step();

// Service 16: AL = the pixel line 0..7 of the cell the cursor is drawn on.
void service_cursor_line(sys::Regs& frame);

}  // namespace host
