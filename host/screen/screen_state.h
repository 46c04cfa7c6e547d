// The emulated MO5 screen: the forme and couleur planes, the screen state
// shared by every drawing routine, and the text cursor's own record.
#pragma once

#include <cstdint>

#include "host/base/screen_geometry.h"
#include "sys/regs.h"

namespace host {

#if defined(KEL_FUZZ_GUARDS)
// The fuzz build only: bytes between the planes and round the CGA colour
// record that the harnesses poison, so that a reach past one is reported.
// A whole number of paragraphs, so that every plane keeps its boundary.
constexpr uint16_t kGuardBytes = 2048;
static_assert(kGuardBytes % 16 == 0);
#endif

// Both planes in the host's far data, each at a paragraph boundary so that
// plane offset n is offset n of the plane's own segment; the couleur plane
// follows the forme plane at 8000 bytes (500 paragraphs), in the fuzz build
// after the guard bytes.
struct Planes {
  alignas(16) uint8_t forme[kPlaneSize];
#if defined(KEL_FUZZ_GUARDS)
  uint8_t guard_after_forme[kGuardBytes];
#endif
  uint8_t couleur[kPlaneSize];
};
static_assert(kPlaneSize % 16 == 0);

struct ScreenState {
  int8_t cursor_row = 0;
  int8_t cursor_column = 0;
  int16_t graphic_x = 0;
  uint16_t graphic_y = 0;
  uint8_t pen_char = 0;
  uint8_t char_size = 0;  // bit 0 double height, bit 1 double width
  uint8_t page_mode = 0x00;
  uint8_t smooth_scroll = 0x00;
  int16_t text_window_top = 0;
  int16_t text_window_bottom = kTextRows - 1;
  int16_t text_window_start = 0;
  int16_t text_window_end = 0;
  uint8_t inverse_video = 0x00;
  uint8_t cursor_hide_depth = 1;
  uint8_t cursor_enabled = 0x00;
  uint8_t cursor_line = kCellLines - 1;
  sys::FarPtr ext_glyph_table;
  int8_t pen = 0;
  int8_t fg_colour = 0;
  uint8_t colour_lock = 0x00;
  uint8_t mapped_fg = 0;
  uint8_t mapped_bg = 0;
  uint8_t attribute = 0;
  uint8_t bg_colour = 0;
  uint8_t collision = 0;
  uint8_t colour_map[16] = {};
  // Entries 0..3 keep CGA's foreground and background apart; 4..15 are read
  // only when a client maps MO5 colours to adapter colours above 3, and
  // follow the same rule on the low two bits.
  uint8_t alt_colour[16] = {2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1};
  uint8_t plane_select = 0x00;  // 0xFF forme plane, 0x00 couleur plane (services 2, 11)
};

// The text cursor as it was last drawn.
struct CursorState {
  uint16_t offset = 0;
  uint8_t saved_forme = 0;
  uint8_t pattern = 0;
  uint8_t foreground = 0;
  uint8_t background = 0;
  uint8_t blink_counter = 0;
};

}  // namespace host
