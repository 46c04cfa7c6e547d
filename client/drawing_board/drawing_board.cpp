// The drawing board, the activity module of the catalogue's entry "Opreste"
// (OPRESTE.ZUK): the light pen draws points and lines in the colour picked
// from the palette row; keys draw a circle, take back the last stroke from a
// screen block saved before it, clear the sheet, print the screen, and keep
// the drawing in a file of the drive and bring it back (S and L). The
// title row shows the colour of the point under the pen.
#include "client/module_kit/module.h"

namespace client {

namespace {

// The sheet: rows 1..21, y 8..175, the whole width.
constexpr uint8_t kSheetRow = 1;
constexpr uint8_t kSheetRows = 21;
constexpr int16_t kSheetTop = kSheetRow * 8;
constexpr int16_t kSheetBottom = (kSheetRow + kSheetRows) * 8 - 1;
constexpr CellRect kSheet{0, kSheetRow, api::kMo5Columns, kSheetRows};

// The palette row: colour c at column kPaletteColumn + 2c, its hex digit
// beside it (so that a monochrome screen tells them apart too).
constexpr uint8_t kPaletteRow = 22;
constexpr uint8_t kPaletteColumn = 4;
constexpr uint8_t kMessageRow = 23;
constexpr uint8_t kHelpRow = 24;
// What the title row shows of the point under the pen, from this column.
constexpr uint8_t kUnderPenColumn = 22;

constexpr int16_t kTextColour = 7;
constexpr int16_t kTitleColour = 6;
constexpr int16_t kFirstColour = 3;

constexpr MessageLine kMessages{kMessageRow, kTextColour};

// Our glyphs: a filled box (a colour's swatch), an empty one (a colour shown
// as the background of a point).
constexpr uint8_t kSwatch = kFirstExtendedGlyph;
constexpr uint8_t kFrame = kFirstExtendedGlyph + 1;
constexpr uint8_t kSwatchRows[8] = {0x00, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x00};
constexpr uint8_t kFrameRows[8] = {0x00, 0x7E, 0x42, 0x42, 0x42, 0x42, 0x7E, 0x00};

// The screen block of the sheet as it was before the last stroke: 21 rows
// of 40 cells, both planes. The codec's worst case is a byte alone between
// pairs (a literal of one, 3 bytes, then a run of two, 2 bytes): 5 bytes for
// every 3 of a plane, its end marker and a closing run, and the block's 13
// bytes of head and tail. So a save never fails and an undo is always there.
constexpr uint16_t kSheetPlaneBytes = api::kMo5Columns * kSheetRows * 8;
constexpr uint16_t kUndoBytes = 2 * ((kSheetPlaneBytes * 5 + 2) / 3 + 4) + 13;

constexpr int16_t kCircleRadius = 16;

// The file a drawing is kept in, on the drive, with its zero byte.
constexpr char kDrawingFile[] = "DESSIN.BLK";

struct DrawingBoardData {
  BindingState binding;
  // The sheet before the last stroke; also where a drawing is saved from and
  // loaded into, which then leaves nothing to take back.
  uint8_t undo[kUndoBytes];
  char file_name[sizeof kDrawingFile];
};
static_assert(starts_with_binding_state<DrawingBoardData>());

DrawingBoardData& data() {
  return sys::far_data<DrawingBoardData>();
}

struct Board {
  int16_t colour = kFirstColour;
  uint16_t undo_length = 0;
  // The last point drawn, where a line goes on from and a circle is centred.
  int16_t last_x = 160, last_y = 92;
  bool stroke = false;
  // What the title row shows: the pen's pixel and its colour.
  int16_t shown_x = -1, shown_y = -1;
  int8_t shown_colour = 127;  // none yet
  // The keyboard's pen: the arrow keys move it, Space puts its tip down and
  // lifts it; while in use, a small cross of inverted pixels shows where it
  // is (taken off before anything is drawn, kept or printed).
  bool keyboard = false;
  bool tip_down = false;
  bool marked = false;
  int16_t key_x = 160, key_y = 92;
};

constexpr int16_t kKeyStep = 4;

char hex_digit(int16_t n) {
  return char(n < 10 ? '0' + n : 'A' + n - 10);
}

void draw_palette(int16_t chosen) {
  for (int16_t c = 0; c < 16; ++c) {
    // Colour 0 is seen only on another background.
    text_colours(c, c == 0 ? kTextColour : kBlack, kKeep);
    text_at(int16_t(kPaletteColumn + 2 * c), kPaletteRow, kKeep);
    print_char(kSwatch);
    text_colours(kTextColour, kBlack, c == chosen ? 1 : kKeep);
    print_char(uint8_t(hex_digit(c)));
  }
  text_colours(kTextColour, kBlack, kKeep);
}

void draw_screen(const Board& b) {
  glyph_define(kSwatch - kFirstExtendedGlyph, kSwatchRows);
  glyph_define(kFrame - kFirstExtendedGlyph, kFrameRows);
  screen_clear(kTextColour, kBlack, kBlack);
  text_size(0, 0);
  text_at(0, 0, 0);
  text_colours(kTitleColour, kBlack, 1);
  print_text(" PLANCHE A DESSIN ");
  text_colours(kTextColour, kBlack, kKeep);
  text_at(kUnderPenColumn, 0, kKeep);
  print_text("crayon:");
  draw_palette(b.colour);
  text_at(0, kHelpRow, kKeep);
  text_colours(kTitleColour, kBlack, kKeep);
  // Row 24 ends short of column 40: a character there would scroll.
  print_text("C cercle  A annule  E efface  I imprime");
  say(kMessages, "Crayon optique. S garde, L reprend. Esc");
}

// The colour of the pen's point (service 0) on the title row, when it
// changed: a swatch in the colour of a set point, a frame in the
// background's colour of one that is not.
void show_under_pen(Board& b, PenPosition pen) {
  if (!pen.on || (pen.x == b.shown_x && pen.y == b.shown_y)) return;
  const int8_t colour = point_colour(pen.x, pen.y);
  b.shown_x = pen.x;
  b.shown_y = pen.y;
  if (colour == b.shown_colour) return;
  b.shown_colour = colour;
  const bool set = colour >= 0;
  const int16_t c = set ? colour : int16_t(-colour - 1);
  text_at(kUnderPenColumn + 8, 0, kKeep);
  text_colours(c, c == 0 ? kTextColour : kBlack, kKeep);
  print_char(set ? kSwatch : kFrame);
  text_colours(kTextColour, kBlack, kKeep);
  print_char(uint8_t(hex_digit(c)));
  print_text(set ? " trait" : " fond ");
}

// The sheet as it is, for the next undo. What is about to be drawn may
// change the point under the pen: the title row reads it again.
void keep_for_undo(Board& b) {
  b.undo_length = save_block(data().undo, kUndoBytes, kSheet);
  b.shown_x = -1;
}

void undo(Board& b) {
  if (b.undo_length == 0) {
    say(kMessages, "Rien \026Aa annuler.");
    return;
  }
  draw_block(data().undo, kSheet.column, kSheet.row);
  b.undo_length = 0;
  b.shown_x = -1;
  say(kMessages, "Dernier trait annul\026Be.");
}

int16_t clamp(int16_t v, int16_t low, int16_t high) {
  return v < low ? low : v > high ? high : v;
}

// The cross round the keyboard's pen, inverted: drawn twice, it is gone.
void invert_marker(const Board& b) {
  graphics_colour(kXorColour);
  const int16_t x = b.key_x, y = b.key_y;
  for (int16_t d = -2; d <= 2; d = int16_t(d + 4)) {
    if (x + d >= 0 && x + d < api::kMo5Width) draw_point(int16_t(x + d), y);
    if (y + d >= kSheetTop && y + d <= kSheetBottom) draw_point(x, int16_t(y + d));
  }
}

void hide_marker(Board& b) {
  if (!b.marked) return;
  invert_marker(b);
  b.marked = false;
}

void show_marker(Board& b) {
  if (!b.keyboard || b.marked) return;
  invert_marker(b);
  b.marked = true;
}

void keyboard_move(Board& b, int16_t dx, int16_t dy) {
  b.keyboard = true;
  const int16_t x = clamp(int16_t(b.key_x + dx), 0, api::kMo5Width - 1);
  const int16_t y = clamp(int16_t(b.key_y + dy), kSheetTop, kSheetBottom);
  if (b.tip_down) {
    graphics_colour(b.colour);
    move_to(b.key_x, b.key_y);
    draw_line(x, y);
    b.last_x = x;
    b.last_y = y;
  }
  b.key_x = x;
  b.key_y = y;
}

void keyboard_tip(Board& b) {
  b.keyboard = true;
  b.tip_down = !b.tip_down;
  if (!b.tip_down) {
    say(kMessages, "Crayon lev\026Be.");
    return;
  }
  keep_for_undo(b);
  graphics_colour(b.colour);
  draw_point(b.key_x, b.key_y);
  b.last_x = b.key_x;
  b.last_y = b.key_y;
  say(kMessages, "Crayon pos\026Be: les fl\026Ceches tracent.");
}

sys::FarPtr drawing_file() {
  DrawingBoardData& d = data();
  for (uint16_t i = 0; i < sizeof kDrawingFile; ++i) d.file_name[i] = kDrawingFile[i];
  return sys::far_address_of(d.file_name);
}

// S: the sheet as a screen block into the drawing's file.
void save_drawing(Board& b) {
  const uint16_t length = save_block(data().undo, kUndoBytes, kSheet);
  b.undo_length = 0;
  const api::DosResult file = api::dos_create(drawing_file());
  if (!file.ok()) {
    say(kMessages, "Le dessin n'a pas pu \026Cetre gard\026Be.");
    return;
  }
  const api::DosResult written = api::dos_write(file.ax, sys::far_address_of(data().undo), length);
  const bool closed = api::dos_close(file.ax).ok();
  say(kMessages, written.ok() && written.ax == length && closed
                     ? "Dessin gard\026Be dans DESSIN.BLK."
                     : "Le dessin n'a pas pu \026Cetre gard\026Be.");
}

// L: the drawing's file drawn on the sheet, if it is a whole block of the
// sheet's size; a short or damaged file is refused and the sheet stays.
void load_drawing(Board& b) {
  const api::DosResult file = api::dos_open(drawing_file(), api::kOpenForReading);
  if (!file.ok()) {
    say(kMessages, "Pas de dessin gard\026Be.");
    return;
  }
  b.undo_length = 0;
  const api::DosResult read = api::dos_read(file.ax, sys::far_address_of(data().undo), kUndoBytes);
  // One byte more than a block can be says that the file is longer.
  char* const past = data().file_name;
  const api::DosResult more = api::dos_read(file.ax, sys::far_address_of(past), 1);
  (void)api::dos_close(file.ax);
  if (!read.ok() || !more.ok() || more.ax != 0 || !is_whole_block(data().undo, read.ax, kSheet)) {
    say(kMessages, "Dessin illisible: la feuille reste.");
    return;
  }
  draw_block(data().undo, kSheet.column, kSheet.row);
  b.shown_x = -1;
  say(kMessages, "Dessin repris.");
}

bool on_sheet(int16_t y) {
  return y >= kSheetTop && y <= kSheetBottom;
}

uint16_t square_root(uint32_t n) {
  uint32_t r = 0;
  while ((r + 1) * (r + 1) <= n) ++r;
  return uint16_t(r);
}

// A circle round the last point, through the pen when there is one, kept
// inside the sheet.
void circle(Board& b, PenPosition pen) {
  int16_t radius = kCircleRadius;
  if (pen.on) {
    const int32_t dx = pen.x - b.last_x, dy = pen.y - b.last_y;
    radius = int16_t(square_root(uint32_t(dx * dx + dy * dy)));
  }
  const int16_t right = api::kMo5Width - 1;
  const int16_t room_x = b.last_x < right - b.last_x ? b.last_x : int16_t(right - b.last_x);
  const int16_t room_y =
      int16_t(b.last_y - kSheetTop < kSheetBottom - b.last_y ? b.last_y - kSheetTop
                                                             : kSheetBottom - b.last_y);
  const int16_t room = room_x < room_y ? room_x : room_y;
  if (radius > room) radius = room;
  if (radius < 1) {
    say(kMessages, "Trop pr\026Aes du bord pour un cercle.");
    return;
  }
  keep_for_undo(b);
  graphics_colour(b.colour);
  draw_circle(b.last_x, b.last_y, radius);
  say(kMessages, "Cercle.");
}

void print_screen() {
  say(kMessages, "Impression...");
  say(kMessages, printer_result_text(hard_copy(false)));
}

void clear_sheet(Board& b) {
  keep_for_undo(b);
  text_colours(kTextColour, kBlack, kKeep);
  clear_cells(kSheet);
  say(kMessages, "Feuille effac\026Bee.");
}

void choose_colour(Board& b, int16_t x) {
  const int16_t column = int16_t(x / 8 - kPaletteColumn);
  if (column < 0 || column >= 32) return;
  b.colour = int16_t(column / 2);
  draw_palette(b.colour);
}

// A press of the pen: a colour from the palette row, or the start of a
// stroke, its first point.
void pen_pressed(Board& b, PenPresses press) {
  if (press.y / 8 == kPaletteRow) {
    choose_colour(b, press.x);
    return;
  }
  if (!on_sheet(press.y)) return;
  keep_for_undo(b);
  graphics_colour(b.colour);
  draw_point(press.x, press.y);
  b.last_x = press.x;
  b.last_y = press.y;
  b.stroke = true;
  // Releases before this press (a swatch clicked) are not this stroke's.
  (void)pen_releases();
}

// While the tip stays down the stroke follows the pen, line by line, kept
// on the sheet. A pen held still reads as lifted (no position, no button):
// the stroke waits, and goes on from its last point when the pen is seen
// again with the tip down; a release meanwhile ends it.
void pen_moved(Board& b, PenPosition pen, uint8_t buttons) {
  if (!b.stroke || !pen.on) return;
  if (pen_releases().count != 0 || (buttons & 1) == 0) {
    b.stroke = false;
    return;
  }
  const int16_t y = clamp(pen.y, kSheetTop, kSheetBottom);
  if (pen.x == b.last_x && y == b.last_y) return;
  graphics_colour(b.colour);
  move_to(b.last_x, b.last_y);
  draw_line(pen.x, y);
  b.shown_x = -1;
  b.last_x = pen.x;
  b.last_y = y;
}

// false for Escape, the end.
bool key_pressed(Board& b, uint8_t key, PenPosition pen) {
  switch (key) {
    case api::kMo5KeyStop:
      return false;
    case 'c':
    case 'C':
      circle(b, pen);
      break;
    case 'a':
    case 'A':
      undo(b);
      break;
    case 'e':
    case 'E':
      clear_sheet(b);
      break;
    case 'i':
    case 'I':
      print_screen();
      break;
    case 's':
    case 'S':
      save_drawing(b);
      break;
    case api::kMo5KeyLeft:
      keyboard_move(b, -kKeyStep, 0);
      break;
    case api::kMo5KeyRight:
      keyboard_move(b, kKeyStep, 0);
      break;
    case api::kMo5KeyUp:
      keyboard_move(b, 0, -kKeyStep);
      break;
    case api::kMo5KeyDown:
      keyboard_move(b, 0, kKeyStep);
      break;
    case ' ':
      keyboard_tip(b);
      break;
    case 'l':
    case 'L':
      load_drawing(b);
      break;
    default:
      break;
  }
  return true;
}

int drawing_board_main() {
  if (host_open() != 0) return 1;
  Board b;
  draw_screen(b);
  // Without a mouse driver, or with the host's /NM, there is no pen: the
  // keyboard's draws.
  if (!pen_in_use()) {
    b.keyboard = true;
    say(kMessages, "Sans crayon: fl\026Ceches et Espace.");
  }
  for (;;) {
    show_marker(b);
    const KeyText k = key_get();
    const PenPosition pen = pen_position();
    if (k.length != 0) {
      hide_marker(b);
      if (!key_pressed(b, k.codes[0], pen)) break;
    }
    show_under_pen(b, pen);
    const PenPresses press = pen_presses();
    if (press.count != 0) {
      // The light pen takes over from the keyboard's.
      hide_marker(b);
      b.keyboard = b.tip_down = false;
      pen_pressed(b, press);
    }
    // A second look at the keyboard before the pen's paced call answers a
    // key typed during the pace at once.
    if (key_poll() != 0) continue;
    // The buttons first: their call waits, and the position after it says
    // whether the pen is still seen.
    const uint8_t buttons = pen_buttons();
    pen_moved(b, pen_position(), buttons);
  }
  host_close();
  return 0;
}

}  // namespace

SYS_DEFINE_PROGRAM(kDrawingBoard, "drawing_board", &drawing_board_main, DrawingBoardData);

}  // namespace client

SYS_MAIN_PROGRAM(client::kDrawingBoard)
