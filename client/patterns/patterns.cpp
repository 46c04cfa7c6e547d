// Golépades, the activity module of the catalogue's entry "Golépades"
// (GOLEPADE.ZUK): a pattern of coloured cells is shown for a few seconds,
// then hidden, and the child paints it again from memory on an empty grid,
// with the light pen (a swatch of the palette row, then cells) or the keys.
// The two grids are read back from the screen (service 0) and compared cell
// by cell; the cells of the copy that differ are inverted (service 33). A
// tune for a right copy, a low note for a wrong one; the grids grow from
// 4 x 4 to 6 x 6 over six rounds, and the end says how many were right.
#include "client/module_kit/module.h"
#include "client/patterns/looks.h"
#include "client/patterns/palette.h"
#include "client/patterns/readiness.h"
#include "client/patterns/round.h"

namespace client {

namespace {

struct PatternsData {
  BindingState binding;  // first: the binding finds its state there
};
static_assert(starts_with_binding_state<PatternsData>());

constexpr int16_t kTitleColour = 3;
constexpr MessageLine kStatusLine{1, 7};
constexpr uint8_t kHelpRow = 24;

void draw_screen(uint8_t chosen) {
  define_looks();
  screen_clear(7, 0, 0);
  text_size(0, 0);
  text_at(0, 0, 0);
  // The name inverted by service 33, not in inverse video: see palette.cpp.
  text_colours(kTitleColour, 0, kKeep);
  print_text(" GOLEPADES ");
  invert_cells(CellRect{0, 0, 11, 1});
  print_text(" Retiens et refais le motif");
  draw_palette(chosen);
  text_colours(kTitleColour, 0, kKeep);
  text_at(0, kHelpRow, kKeep);
  // Row 24 ends short of column 40: a character there would scroll.
  print_text("Espace peint. 0-6, C: couleur. Esc: fin");
}

void show_status(uint8_t round, uint8_t right) {
  begin_line(kStatusLine);
  print_text("Manche");
  print_number(int16_t(round + 1));
  print_text("sur");
  print_number(kRoundCount);
  print_text("   Justes:");
  print_number(right);
}

// Waits for Space, Enter or a press of the pen; false for Escape.
bool wait_to_go_on() {
  for (;;) {
    const Readiness r = poll_readiness();
    if (r != Readiness::kWaiting) return r == Readiness::kReady;
  }
}

// A game of every round; false when Escape ends it.
bool play_game(Session& s) {
  uint8_t right = 0;
  for (uint8_t round = 0; round < kRoundCount; ++round) {
    show_status(round, right);
    const RoundEnd end = play_round(kRounds[round], s);
    if (end == kStopped) return false;
    if (end == kCopyRight) ++right;
    show_status(round, right);
    if (round + 1 < kRoundCount) {
      say(kPrompt, "Espace: la manche suivante.");
      if (!wait_to_go_on()) return false;
    }
  }
  begin_line(kMessages);
  print_text("Fini ! Copies justes:");
  print_number(right);
  print_text("sur");
  print_number(kRoundCount);
  say(kPrompt, "Espace: on rejoue. Esc: fin.");
  return wait_to_go_on();
}

int patterns_main() {
  if (host_open() != 0) return 1;
  Session s;
  s.chosen = 1;
  // A new pattern each game: the clock at the start gives the first.
  s.random = random_from_clock();
  draw_screen(s.chosen);
  say(kMessages, "Regarde le motif, puis refais-le.");
  say(kPrompt, "Espace ou crayon: on commence !");
  if (wait_to_go_on()) {
    while (play_game(s)) {
    }
  }
  host_close();
  return 0;
}

}  // namespace

SYS_DEFINE_PROGRAM(kPatterns, "patterns", &patterns_main, PatternsData);

}  // namespace client

SYS_MAIN_PROGRAM(client::kPatterns)
