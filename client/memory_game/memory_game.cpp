// The memory game, the activity module of the catalogue's entries "Torv.
// plontane" (variant 1), "torv. sibourt" (2) and "torv. fuvré" (3), all
// TORV1-3.ZUK: pairs of pictures lie face down, as inverted cells, on a
// board of 12, 16 or 20 cards. The light pen or the arrow keys and the
// space bar turn two cards over; the host's character recognition (service
// 23) reads what they show, and two that show the same picture stay face
// up, with a short note; a tune when all are. The board as a round starts
// is kept as a screen block and drawn from it again for the next round.
#include "client/memory_game/card_pictures.h"
#include "client/module_kit/module.h"

namespace client {

namespace {

constexpr uint8_t kMaxCards = 2 * kPictureCount;
// The glyphs of picture p are extended glyphs 4p .. 4p + 3.
constexpr uint8_t kGlyphCount = 4 * kPictureCount;

struct Layout {
  uint8_t rows, columns;
};
// By variant: 1 (and any but 2 and 3), 2, 3.
constexpr Layout kLayouts[3] = {{3, 4}, {4, 4}, {4, 5}};

constexpr int16_t kTextColour = 7;
constexpr int16_t kTitleColour = 5;
// Colours that CGA shows too (MO5 colours 4, 8 and 12 are its black).
constexpr int16_t kBackColour = 6;
constexpr int16_t kMarkColour = 3;

constexpr MessageLine kStatusLine{21, kTextColour};
constexpr MessageLine kMessages{22, kTextColour};
constexpr uint8_t kHelpRow = 23;

// A card is 2 x 2 cells, with a cell between two cards for the mark round
// the selected one.
constexpr uint8_t kCardPitch = 3;

// Two cards that differ stay shown this long, unless a key or the pen
// ends it sooner: 27 ticks, about 1.5 s.
constexpr uint32_t kShowTicks = 27;

// A pair found: a short E an octave above A 440's; the game won: C, E, G and
// the C above, rising.
constexpr TuneStep kPairNote[] = {{'5', 2, 6}};
constexpr TuneStep kWonTune[] = {{'1', 2, 8}, {'5', 2, 8}, {'8', 2, 8}, {'1', 1, 24}};

// The board as a round starts: at most 16 x 13 cells of both planes, in
// the codec's worst case 5 bytes for every 3 (a literal of one byte, then a
// run of two) and its ends. A save that did not fit would only mean that
// each round draws its board card by card.
constexpr uint16_t kBoardBytes = 2 * ((16 * 13 * 8 * 5 + 2) / 3 + 4) + 13;

struct MemoryGameData {
  BindingState binding;
  uint8_t board[kBoardBytes];
};
static_assert(starts_with_binding_state<MemoryGameData>());

uint8_t* data_board() {
  return sys::far_data<MemoryGameData>().board;
}

enum CardState : uint8_t { kHidden, kShown, kFound };

struct Game {
  Layout layout;
  uint8_t first_column, first_row;
  uint8_t cards;
  uint8_t picture[kMaxCards];
  CardState state[kMaxCards];
  uint8_t selected = 0;
  int16_t turned = -1;  // the first card of a turn, or -1
  uint16_t tries = 0;
  uint8_t found = 0;
  Random random;
  uint16_t board_length = 0;
};

uint8_t column_of(const Game& g, uint8_t card) {
  return uint8_t(g.first_column + (card % g.layout.columns) * kCardPitch);
}
uint8_t row_of(const Game& g, uint8_t card) {
  return uint8_t(g.first_row + (card / g.layout.columns) * kCardPitch);
}
CellRect cells_of(const Game& g, uint8_t card) {
  return CellRect{column_of(g, card), row_of(g, card), 2, 2};
}
// The board with the gaps round it, where the marks go.
CellRect board_cells(const Game& g) {
  return CellRect{uint8_t(g.first_column - 1), uint8_t(g.first_row - 1),
                  uint8_t(g.layout.columns * kCardPitch + 1),
                  uint8_t(g.layout.rows * kCardPitch + 1)};
}

void show_status(const Game& g) {
  begin_line(kStatusLine);
  print_text("Paires:");
  print_number(g.found);
  print_text("sur");
  print_number(int16_t(g.cards / 2));
  print_text("  Essais:");
  print_number(int16_t(g.tries));
}

// The mark round a card: a frame 2 pixels out, in the gap cells; drawn in
// the background colour it is gone.
void mark(const Game& g, uint8_t card, bool on) {
  const int16_t x0 = int16_t(column_of(g, card) * 8 - 2), y0 = int16_t(row_of(g, card) * 8 - 2);
  const int16_t x1 = int16_t(x0 + 19), y1 = int16_t(y0 + 19);
  graphics_colour(on ? kMarkColour : background(kBlack));
  draw_rectangle(x0, y0, x1, y1);
}

void hide(const Game& g, uint8_t card) {
  text_colours(kBackColour, kBlack, kKeep);
  clear_cells(cells_of(g, card));
  invert_cells(cells_of(g, card));
}

void show(const Game& g, uint8_t card) {
  const CellRect c = cells_of(g, card);
  invert_cells(c);
  const uint8_t p = g.picture[card];
  text_colours(kPictures[p].colour, kBlack, kKeep);
  const uint8_t glyph = uint8_t(kFirstExtendedGlyph + 4 * p);
  const uint8_t top[2] = {glyph, uint8_t(glyph + 1)};
  const uint8_t bottom[2] = {uint8_t(glyph + 2), uint8_t(glyph + 3)};
  text_at(c.column, c.row, kKeep);
  print_bytes(top, 2);
  text_at(c.column, uint8_t(c.row + 1), kKeep);
  print_bytes(bottom, 2);
}

// Two cards show the same picture when the host reads the same character
// in each of their four cells.
bool same_picture(const Game& g, uint8_t a, uint8_t b) {
  for (uint8_t q = 0; q < 4; ++q) {
    const uint8_t dx = q & 1, dy = q >> 1;
    const uint8_t in_a =
        recognise(uint8_t(column_of(g, a) + dx), uint8_t(row_of(g, a) + dy), kGlyphCount);
    const uint8_t in_b =
        recognise(uint8_t(column_of(g, b) + dx), uint8_t(row_of(g, b) + dy), kGlyphCount);
    if (in_a != in_b) return false;
  }
  return true;
}

void deal(Game& g) {
  for (uint8_t i = 0; i < g.cards; ++i) {
    g.picture[i] = uint8_t(i / 2);
    g.state[i] = kHidden;
  }
  for (uint8_t i = uint8_t(g.cards - 1); i > 0; --i) {
    const uint8_t j = uint8_t(random_below(g.random, uint16_t(i + 1)));
    const uint8_t p = g.picture[i];
    g.picture[i] = g.picture[j];
    g.picture[j] = p;
  }
  g.turned = -1;
  g.tries = 0;
  g.found = 0;
}

// A round's board: drawn card by card the first time and kept as a block,
// drawn from the block after that.
void lay_board(Game& g) {
  if (g.board_length == 0) {
    for (uint8_t i = 0; i < g.cards; ++i) hide(g, i);
    g.board_length = save_block(data_board(), kBoardBytes, board_cells(g));
  } else {
    const CellRect b = board_cells(g);
    draw_block(data_board(), b.column, b.row);
  }
  mark(g, g.selected, true);
  show_status(g);
  say(kMessages, "Trouvez les paires.");
}

void draw_screen() {
  for (uint8_t p = 0; p < kPictureCount; ++p) {
    for (uint8_t q = 0; q < 4; ++q) glyph_define(int16_t(4 * p + q), kPictures[p].quarters[q]);
  }
  screen_clear(kTextColour, kBlack, kBlack);
  text_size(0, 0);
  text_at(0, 0, 0);
  text_colours(kTitleColour, kBlack, 1);
  print_text(" JEU DE MEMOIRE ");
  text_colours(kTitleColour, kBlack, kKeep);
  text_at(1, kHelpRow, kKeep);
  print_text("Crayon, ou fl\026Ceches et espace:");
  text_at(1, uint8_t(kHelpRow + 1), kKeep);
  // Row 24 ends short of column 40: a character there would scroll.
  print_text("retournez deux cartes.  Esc: fin");
}

// false for Escape.
bool turn(Game& g, uint8_t card) {
  if (g.state[card] != kHidden) {
    say(kMessages, "Cette carte est d\026Bej\026Aa retourn\026Bee.");
    return true;
  }
  show(g, card);
  g.state[card] = kShown;
  if (g.turned < 0) {
    g.turned = card;
    say(kMessages, "Et une deuxi\026Aeme carte ?");
    return true;
  }
  const uint8_t other = uint8_t(g.turned);
  g.turned = -1;
  ++g.tries;
  if (same_picture(g, card, other)) {
    g.state[card] = g.state[other] = kFound;
    ++g.found;
    show_status(g);
    say(kMessages, "Une paire !");
    if (g.found < g.cards / 2) play_tune(kPairNote, 1);
    return true;
  }
  show_status(g);
  say(kMessages, "Pas la m\026Ceme image.");
  const bool go_on = pause_a_while(kShowTicks);
  hide(g, card);
  hide(g, other);
  g.state[card] = g.state[other] = kHidden;
  say(kMessages, "Trouvez les paires.");
  return go_on;
}

void select(Game& g, uint8_t card) {
  if (card == g.selected) return;
  mark(g, g.selected, false);
  g.selected = card;
  mark(g, g.selected, true);
}

// The card under a pen press, or -1.
int16_t card_at(const Game& g, int16_t x, int16_t y) {
  for (uint8_t i = 0; i < g.cards; ++i) {
    const int16_t left = int16_t(column_of(g, i) * 8), top = int16_t(row_of(g, i) * 8);
    if (x >= left && x < left + 16 && y >= top && y < top + 16) return i;
  }
  return -1;
}

void move(Game& g, uint8_t key) {
  const uint8_t columns = g.layout.columns;
  const uint8_t column = g.selected % columns;
  uint8_t card = g.selected;
  if (key == api::kMo5KeyLeft) card = column > 0 ? uint8_t(card - 1) : uint8_t(card + columns - 1);
  if (key == api::kMo5KeyRight)
    card = column + 1 < columns ? uint8_t(card + 1) : uint8_t(card - column);
  if (key == api::kMo5KeyUp) card = uint8_t((card + g.cards - columns) % g.cards);
  if (key == api::kMo5KeyDown) card = uint8_t((card + columns) % g.cards);
  select(g, card);
}

// One round; false when Escape ends the game.
bool play_round(Game& g) {
  deal(g);
  lay_board(g);
  while (g.found < g.cards / 2) {
    const KeyText k = key_get();
    if (k.length != 0) {
      const uint8_t key = k.codes[0];
      if (key == api::kMo5KeyStop) return false;
      if (key == ' ' || key == api::kMo5KeyEnter) {
        if (!turn(g, g.selected)) return false;
      } else {
        move(g, key);
      }
    }
    const PenPresses press = pen_presses();
    if (press.count != 0) {
      const int16_t card = card_at(g, press.x, press.y);
      if (card >= 0) {
        select(g, uint8_t(card));
        if (!turn(g, uint8_t(card))) return false;
      }
    }
    // Paces the loop on the timer, as the pen's button call does, after a
    // second look at the keyboard, which answers a key typed during the
    // pace at once.
    if (key_poll() == 0) pen_buttons();
  }
  say(kMessages, "Bravo ! Encore ? Espace, ou Esc: fin.");
  play_tune(kWonTune, sizeof kWonTune / sizeof kWonTune[0]);
  for (;;) {
    const KeyText k = key_get();
    if (k.length != 0 && k.codes[0] == api::kMo5KeyStop) return false;
    if ((k.length != 0 && (k.codes[0] == ' ' || k.codes[0] == api::kMo5KeyEnter)) ||
        pen_presses().count != 0) {
      return true;
    }
    if (key_poll() == 0) pen_buttons();
  }
}

int memory_game_main() {
  const int16_t variant = module_variant();
  if (host_open() != 0) return 1;
  Game g;
  g.layout = kLayouts[variant == 2 ? 1 : variant == 3 ? 2 : 0];
  g.cards = uint8_t(g.layout.rows * g.layout.columns);
  g.first_column = uint8_t((api::kMo5Columns - (g.layout.columns * kCardPitch - 1)) / 2);
  g.first_row = uint8_t(3 + (4 - g.layout.rows) * kCardPitch / 2);
  // A new deal each game: the clock at the start gives the first.
  g.random = random_from_clock();
  draw_screen();
  while (play_round(g)) {
  }
  host_close();
  return 0;
}

}  // namespace

SYS_DEFINE_PROGRAM(kMemoryGame, "memory_game", &memory_game_main, MemoryGameData);

}  // namespace client

SYS_MAIN_PROGRAM(client::kMemoryGame)
