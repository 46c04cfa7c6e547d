#include "client/patterns/round.h"

#include "client/patterns/grid.h"
#include "client/patterns/looks.h"
#include "client/patterns/palette.h"
#include "client/patterns/readiness.h"

namespace client {

namespace {

constexpr int16_t kLabelColour = 6;
constexpr int16_t kFrameColour = 7;

// A copy right: E, G, E and the C above, rising; a copy wrong: one low G.
constexpr TuneStep kRightTune[] = {{'5', 2, 6}, {'8', 2, 6}, {'5', 2, 6}, {'1', 1, 18}};
constexpr TuneStep kWrongNote[] = {{'8', 8, 24}};

struct Board {
  Grid model, copy;
  uint8_t target[kMaxCells];
  uint8_t cursor;
};

// `coloured` cells of the model, each in one of the first `colours` looks,
// the others empty.
void make_pattern(const RoundPlan& plan, Random& random, Board& b) {
  const uint8_t cells = cell_count(b.model);
  for (uint8_t i = 0; i < cells; ++i) b.target[i] = kEmptyLook;
  for (uint8_t n = 0; n < plan.coloured;) {
    const uint8_t cell = uint8_t(random_below(random, cells));
    if (b.target[cell] != kEmptyLook) continue;
    b.target[cell] = uint8_t(1 + random_below(random, plan.colours));
    ++n;
  }
}

void draw_model(const Board& b, bool shown) {
  for (uint8_t i = 0; i < cell_count(b.model); ++i) {
    draw_look(shown ? b.target[i] : kEmptyLook, cell_column(b.model, i), cell_row(b.model, i));
  }
}

void lay_grids(const Board& b) {
  text_colours(kLabelColour, 0, kKeep);
  clear_cells(CellRect{0, kGridsTopRow, api::kMo5Columns, kGridsRows});
  text_at(b.model.first_column, kGridsTopRow, kKeep);
  print_text("Mod\026Bele");
  text_at(b.copy.first_column, kGridsTopRow, kKeep);
  print_text("Ta copie");
  draw_frame(b.model, kFrameColour);
  draw_frame(b.copy, kFrameColour);
  draw_model(b, true);
  for (uint8_t i = 0; i < cell_count(b.copy); ++i) {
    draw_look(kEmptyLook, cell_column(b.copy, i), cell_row(b.copy, i));
  }
}

// The model stays until its time is up, or Space, Enter or the pen says
// the child is ready; the seconds left on the message row. false for
// Escape.
bool show_model(const RoundPlan& plan) {
  const uint32_t start = api::bios_tick_count();
  int16_t said = -1;
  for (;;) {
    const uint32_t elapsed = api::ticks_between(start, api::bios_tick_count());
    if (elapsed >= plan.show_ticks) return true;
    // Rounded up: the last second reads 1, never 0.
    const int16_t seconds = int16_t(((plan.show_ticks - elapsed) * 10 + 181) / 182);
    if (seconds != said) {
      said = seconds;
      begin_line(kMessages);
      print_text("Regarde bien ! Encore");
      print_number(seconds);
      print_text("s.");
    }
    const Readiness r = poll_readiness();
    if (r != Readiness::kWaiting) return r == Readiness::kReady;
  }
}

void choose(Session& s, uint8_t look) {
  show_choice(s.chosen, false);
  s.chosen = look;
  show_choice(s.chosen, true);
}

void move_cursor(Board& b, uint8_t cell) {
  invert_ring(b.copy, b.cursor);
  b.cursor = cell;
  invert_ring(b.copy, b.cursor);
}

// The look drawn over the cursor's cell clears its ring: the cursor goes
// back on.
void paint(Board& b, const Session& s) {
  draw_look(s.chosen, cell_column(b.copy, b.cursor), cell_row(b.copy, b.cursor));
  invert_ring(b.copy, b.cursor);
}

uint8_t moved(const Board& b, uint8_t key) {
  const uint8_t side = b.copy.side, cells = cell_count(b.copy);
  const uint8_t column = b.cursor % side;
  switch (key) {
    case api::kMo5KeyLeft:
      return column > 0 ? uint8_t(b.cursor - 1) : uint8_t(b.cursor + side - 1);
    case api::kMo5KeyRight:
      return column + 1 < side ? uint8_t(b.cursor + 1) : uint8_t(b.cursor - column);
    case api::kMo5KeyUp:
      return uint8_t((b.cursor + cells - side) % cells);
    case api::kMo5KeyDown:
      return uint8_t((b.cursor + side) % cells);
    default:
      return b.cursor;
  }
}

enum KeyAnswer : uint8_t { kGoOn, kFinish, kStop };

KeyAnswer key_pressed(Board& b, Session& s, uint8_t key) {
  if (key == api::kMo5KeyStop) return kStop;
  if (key == api::kMo5KeyEnter) return kFinish;
  if (key == ' ') {
    paint(b, s);
  } else if (key >= '0' && key < '0' + kLookCount) {
    choose(s, uint8_t(key - '0'));
  } else if (key == 'c' || key == 'C') {
    choose(s, uint8_t((s.chosen + 1) % kLookCount));
  } else {
    const uint8_t cell = moved(b, key);
    if (cell != b.cursor) move_cursor(b, cell);
  }
  return kGoOn;
}

KeyAnswer pen_pressed(Board& b, Session& s, PenPresses press) {
  if (on_finish_box(press.x, press.y)) return kFinish;
  const int16_t look = palette_look_at(press.x, press.y);
  if (look >= 0) {
    choose(s, uint8_t(look));
    return kGoOn;
  }
  const int16_t cell = cell_at(b.copy, press.x, press.y);
  if (cell >= 0) {
    move_cursor(b, uint8_t(cell));
    paint(b, s);
  }
  return kGoOn;
}

// false for Escape.
bool paint_copy(Board& b, Session& s) {
  b.cursor = 0;
  invert_ring(b.copy, b.cursor);
  for (;;) {
    const KeyText k = key_get();
    if (k.length != 0) {
      const KeyAnswer a = key_pressed(b, s, k.codes[0]);
      if (a != kGoOn) return a == kFinish;
    }
    const PenPresses press = pen_presses();
    if (press.count != 0) {
      const KeyAnswer a = pen_pressed(b, s, press);
      if (a != kGoOn) return a == kFinish;
    }
    // A second look at the keyboard before the pen's paced call answers a
    // key typed during the pace at once.
    if (key_poll() == 0) pen_buttons();
  }
}

// The model shown again, both grids read back cell by cell, and each cell
// of the copy that differs inverted. The number of differences.
uint8_t compare(const Board& b) {
  invert_ring(b.copy, b.cursor);
  draw_model(b, true);
  uint8_t differences = 0;
  for (uint8_t i = 0; i < cell_count(b.model); ++i) {
    if (same_look(read_cell(b.model, i), read_cell(b.copy, i))) continue;
    invert_cells(cell_rect(b.copy, i));
    ++differences;
  }
  return differences;
}

void say_differences(uint8_t differences) {
  if (differences == 1) {
    say(kMessages, "Oups ! Une case \026Aa revoir (invers\026Bee).");
    return;
  }
  begin_line(kMessages);
  print_text("Oups !");
  print_number(differences);
  print_text("cases \026Aa revoir (invers\026Bees).");
}

}  // namespace

RoundEnd play_round(const RoundPlan& plan, Session& s) {
  Board b;
  b.model = grid_of(plan.side, kModelGrid);
  b.copy = grid_of(plan.side, kCopyGrid);
  b.cursor = 0;
  make_pattern(plan, s.random, b);
  lay_grids(b);
  say(kPrompt, "Espace: je suis pr\026Cet.");
  if (!show_model(plan)) return kStopped;
  draw_model(b, false);
  say(kMessages, "A toi ! Refais le motif de m\026Bemoire.");
  say(kPrompt, "Puis Entr\026Bee, ou le crayon sur FINI.");
  if (!paint_copy(b, s)) return kStopped;
  const uint8_t differences = compare(b);
  say(kPrompt, "");
  if (differences == 0) {
    say(kMessages, "Bravo ! La copie est juste.");
    play_tune(kRightTune, sizeof kRightTune / sizeof kRightTune[0]);
    return kCopyRight;
  }
  say_differences(differences);
  play_tune(kWrongNote, 1);
  return kCopyWrong;
}

}  // namespace client
