// Counting, the activity module of the catalogue's entry "Bélots"
// (BELOT.ZUK): from 1 to 20 figures of one kind lie at places drawn at
// random, none touching another; the child types how many (the digits
// shown in double size) and Enter, or points with the light pen at the
// number in the rows of numbers. A high note for a right answer, a low one
// for a wrong one, which gives the right number; after ten questions the
// score, "n sur 10", with a tune when it is good.
//
// The first picture explains the game and is the same at every run; the
// numbers at random are seeded from the clock when the child starts, so no
// two games are alike.
#include "client/counting/field.h"
#include "client/counting/figures.h"
#include "client/counting/number_row.h"
#include "client/module_kit/module.h"

namespace client {

namespace {

struct CountingData {
  BindingState binding;
};
static_assert(starts_with_binding_state<CountingData>());

constexpr uint8_t kQuestions = 10;
// The score from which the game ends with a tune.
constexpr uint8_t kGoodScore = 7;

constexpr int16_t kTextColour = 7;
constexpr int16_t kTitleColour = 3;
constexpr int16_t kNumberColour = 6;
constexpr int16_t kAnswerColour = 2;

constexpr MessageLine kStatusLine{1, kTextColour};
constexpr MessageLine kQuestionLine{19, kTextColour};
constexpr MessageLine kMessages{20, kTextColour};
constexpr uint8_t kHelpRow = 24;
// The answer in double size: up to two digits of 2 x 2 cells, the row
// given to text_at being the lower one.
constexpr uint8_t kAnswerColumn = 30;
constexpr uint8_t kAnswerRow = 19;
constexpr CellRect kAnswerCells{kAnswerColumn, kAnswerRow - 1, 4, 2};
constexpr uint8_t kMaxDigits = 2;

// A right answer: a short G high up; a wrong one: a longer C two octaves
// below it; a good score: G, E, G and the C above.
constexpr TuneStep kRightNote[] = {{'8', 2, 12}};
constexpr TuneStep kWrongNote[] = {{'1', 8, 24}};
constexpr TuneStep kGoodTune[] = {{'8', 2, 8}, {'5', 2, 8}, {'8', 2, 8}, {'1', 1, 24}};

struct Game {
  Random random;
  uint8_t question = 0;  // 1..10 while one is asked
  uint8_t score = 0;
};

void define_glyphs() {
  uint8_t rows[8];
  for (uint8_t f = 0; f < kFigureKinds; ++f) {
    for (uint8_t q = 0; q < 4; ++q) {
      figure_quarter(kFigures[f], q, rows);
      glyph_define(int16_t(4 * f + q), rows);
    }
  }
}

void draw_figure(uint8_t kind, Place p) {
  const uint8_t glyph = uint8_t(kFirstExtendedGlyph + 4 * kind);
  const uint8_t top[2] = {glyph, uint8_t(glyph + 1)};
  const uint8_t bottom[2] = {uint8_t(glyph + 2), uint8_t(glyph + 3)};
  text_colours(kFigures[kind].colour, kBlack, kKeep);
  text_at(p.column, p.row, kKeep);
  print_bytes(top, 2);
  text_at(p.column, uint8_t(p.row + 1), kKeep);
  print_bytes(bottom, 2);
}

void clear_field() {
  text_colours(kTextColour, kBlack, kKeep);
  clear_cells(kFieldCells);
  clear_cells(kAnswerCells);
  begin_line(kQuestionLine);
}

void show_status(const Game& g) {
  begin_line(kStatusLine);
  print_text("Question ");
  print_digits(g.question);
  print_text(" sur 10   Points: ");
  print_digits(g.score);
}

void draw_screen() {
  define_glyphs();
  screen_clear(kTextColour, kBlack, kBlack);
  text_size(0, 0);
  text_at(0, 0, 0);
  text_colours(kTitleColour, kBlack, 1);
  print_text(" COMBIEN ? ");
  text_colours(kTitleColour, kBlack, kKeep);
  draw_numbers(kNumberColour);
  text_colours(kTitleColour, kBlack, kKeep);
  // Row 24 ends short of column 40: a character there would scroll.
  text_at(1, kHelpRow, kKeep);
  print_text("Chiffres, Entr\026Bee, ou crayon. Esc: fin");
}

// Space, Enter or the pen's tip: true; Escape: false.
bool wait_to_go_on() {
  for (;;) {
    const KeyText k = key_get();
    if (k.length != 0) {
      if (k.codes[0] == api::kMo5KeyStop) return false;
      if (k.codes[0] == ' ' || k.codes[0] == api::kMo5KeyEnter) return true;
    }
    if (pen_presses().count != 0) return true;
    // Paces the loop on the timer after a second look at the keyboard,
    // which answers a key typed during the pace at once.
    if (key_poll() == 0) pen_buttons();
  }
}

// The first picture: what to do, and the six figures.
bool introduce() {
  clear_field();
  begin_line(kStatusLine);
  text_colours(kTextColour, kBlack, kKeep);
  text_at(1, 4, kKeep);
  print_text("Combien y a-t-il de figures ?");
  text_at(1, 6, kKeep);
  print_text("Compte-les, puis tape leur nombre");
  text_at(1, 7, kKeep);
  print_text("et Entr\026Bee, ou touche le bon nombre");
  text_at(1, 8, kKeep);
  print_text("avec le crayon. Dix questions !");
  for (uint8_t f = 0; f < kFigureKinds; ++f) draw_figure(f, Place{uint8_t(4 + 6 * f), 12});
  say(kMessages, "Espace: commencer.");
  return wait_to_go_on();
}

void show_answer(const uint8_t* typed, uint8_t length) {
  text_colours(kAnswerColour, kBlack, kKeep);
  clear_cells(kAnswerCells);
  text_size(1, 1);
  text_at(kAnswerColumn, kAnswerRow, kKeep);
  print_bytes(typed, length);
  text_size(0, 0);
}

// The child's answer, by the digit keys and Enter or by the pen on a
// number; -1 for Escape.
int16_t read_answer() {
  uint8_t typed[kMaxDigits];
  uint8_t length = 0;
  for (;;) {
    const KeyText k = key_get();
    if (k.length != 0) {
      const uint8_t key = k.codes[0];
      if (key == api::kMo5KeyStop) return -1;
      if (key >= '0' && key <= '9' && length < kMaxDigits) {
        typed[length++] = key;
        show_answer(typed, length);
      } else if (key == api::kMo5KeyLeft && length > 0) {
        show_answer(typed, --length);
      } else if (key == api::kMo5KeyEnter && length > 0) {
        int16_t value = 0;
        for (uint8_t i = 0; i < length; ++i) value = int16_t(value * 10 + (typed[i] - '0'));
        return value;
      }
    }
    const PenPresses press = pen_presses();
    if (press.count != 0) {
      const uint8_t n = number_at(press.x, press.y);
      if (n != 0) {
        length = 0;
        if (n >= 10) typed[length++] = uint8_t('0' + n / 10);
        typed[length++] = uint8_t('0' + n % 10);
        show_answer(typed, length);
        return n;
      }
    }
    if (key_poll() == 0) pen_buttons();
  }
}

// One question; false when Escape ends the game.
bool ask(Game& g) {
  clear_field();
  show_status(g);
  const uint8_t kind = uint8_t(random_below(g.random, kFigureKinds));
  const uint8_t count = uint8_t(1 + random_below(g.random, kMaxFigures));
  const Field field = scatter(g.random, count);
  for (uint8_t i = 0; i < field.count; ++i) draw_figure(kind, field.places[i]);
  begin_line(kQuestionLine);
  print_text("Combien de ");
  print_text(kFigures[kind].plural);
  print_text(" ?");
  say(kMessages, "Compte bien !");
  const int16_t answer = read_answer();
  if (answer < 0) return false;
  const uint8_t chosen = answer <= kLargestNumber ? uint8_t(answer) : 0;
  invert_number(chosen);
  const bool right = answer == count;
  if (right) ++g.score;
  show_status(g);
  begin_line(kMessages);
  print_text(right ? "Bravo ! Il y en a " : "Non, il y en a ");
  print_digits(count);
  print_text(".  Espace: suite");
  play_tune(right ? kRightNote : kWrongNote, 1);
  const bool go_on = wait_to_go_on();
  invert_number(chosen);
  return go_on;
}

// The score of the ten questions; true to play again, false for Escape.
bool show_score(const Game& g) {
  clear_field();
  text_colours(kAnswerColour, kBlack, kKeep);
  text_size(1, 1);
  text_at(g.score >= 10 ? 11 : 12, 10, kKeep);
  print_digits(g.score);
  print_text(" sur 10");
  text_size(0, 0);
  const bool good = g.score >= kGoodScore;
  text_colours(kTextColour, kBlack, kKeep);
  text_at(good ? 14 : 7, 13, kKeep);
  print_text(good ? "Tr\026Aes bien !" : "Continue, tu vas progresser !");
  say(kMessages, "Espace: rejouer   Esc: fin");
  if (good) play_tune(kGoodTune, sizeof kGoodTune / sizeof kGoodTune[0]);
  return wait_to_go_on();
}

bool play_game(Game& g) {
  g.score = 0;
  for (g.question = 1; g.question <= kQuestions; ++g.question) {
    if (!ask(g)) return false;
  }
  g.question = kQuestions;
  return show_score(g);
}

int counting_main() {
  if (host_open() != 0) return 1;
  draw_screen();
  if (introduce()) {
    Game g;
    // A new game each run: the clock when the child starts gives the first.
    g.random = random_from_clock();
    while (play_game(g)) {
    }
  }
  host_close();
  return 0;
}

}  // namespace

SYS_DEFINE_PROGRAM(kCounting, "counting", &counting_main, CountingData);

}  // namespace client

SYS_MAIN_PROGRAM(client::kCounting)
