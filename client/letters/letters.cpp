// Letters and accents, the activity module of the catalogue's entry "Drulo.
// cravis" (KASTOL.ZUK): a short word is shown in large type with one
// letter missing, most often an accented one, in a box; the child types
// it, with the keyboard's accented letters or ACC and an accent. Right, a
// high note, and the word drawn again, four times as large, with the
// host's character pen (services 22 and 26, and lines of the pen) from the
// glyphs the host drew, read back from the screen (service 0); wrong, a
// low note and the right letter in its place. Twenty words, then the
// score, and a tune for a good one.
#include "client/letters/big_word.h"
#include "client/letters/letter_input.h"
#include "client/letters/mo5_letter.h"
#include "client/letters/word_list.h"
#include "client/module_kit/module.h"

namespace client {

namespace {

constexpr uint8_t kRounds = 20;
// From this score on the game ends with a tune.
constexpr uint8_t kGoodScore = 15;

constexpr int16_t kTitleColour = 5;
constexpr int16_t kBoxColour = 6;
constexpr int16_t kTextColour = 7;

constexpr uint8_t kStatusRow = 2;
// The word in double size: its bottom halves on this row, its tops above.
constexpr uint8_t kWordRow = 5;
constexpr uint8_t kBigRow = 9;
constexpr uint8_t kBigRows = 4;
constexpr MessageLine kQuestion{15, kTextColour};
constexpr MessageLine kMessages{17, kTextColour};
constexpr MessageLine kNext{19, kBoxColour};
constexpr uint8_t kHelpRow = 23;

// The hidden letter's box, the extended glyph after the quarters.
constexpr uint8_t kBoxGlyph = kQuarterGlyphCount;
constexpr uint8_t kBoxRows[8] = {0xFF, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0xFF};
// The marks of the PC's grave and circumflex keys, which the MO5's font
// draws as a bar and an arrow: extended glyphs 17 and 18, codes 0221 and
// 0222 in the texts.
constexpr uint8_t kGraveGlyph = kBoxGlyph + 1;
constexpr uint8_t kGraveRows[8] = {0x00, 0x30, 0x18, 0x0C, 0x00, 0x00, 0x00, 0x00};
constexpr uint8_t kCircumflexGlyph = kBoxGlyph + 2;
constexpr uint8_t kCircumflexRows[8] = {0x00, 0x10, 0x28, 0x44, 0x00, 0x00, 0x00, 0x00};

// A right letter: a short G high up; a wrong one: a longer C two octaves
// below A 440's; a good score: C, E, G, the C above, G, and that C held.
constexpr TuneStep kRightNote[] = {{'8', 2, 12}};
constexpr TuneStep kWrongNote[] = {{'1', 8, 24}};
constexpr TuneStep kGoodTune[] = {{'1', 2, 8},  {'5', 2, 8}, {'8', 2, 8},
                                  {'1', 1, 16}, {'8', 2, 8}, {'1', 1, 24}};

struct LettersData {
  BindingState binding;
};
static_assert(starts_with_binding_state<LettersData>());

struct Game {
  Random random;
  uint8_t words[kRounds];
  uint8_t round;
  uint8_t score;
};

struct Puzzle {
  Letter letters[kMaxWordLetters];
  uint8_t count;
  uint8_t hidden;
  uint8_t column;  // of the first letter in double size
};

void print_help() {
  text_size(0, 0);
  text_colours(kTitleColour, kBlack, kKeep);
  text_at(1, kHelpRow, kKeep);
  print_text("Au clavier: \026Be \026Ae \026Aa \026Ce \026Kc, ou Fin (ACC)");
  text_at(1, uint8_t(kHelpRow + 1), kKeep);
  // Row 24 ends short of column 40: a character there would scroll.
  print_text("puis ' \221 \222 \" , et la lettre.  Esc: fin");
}

void draw_frame() {
  define_quarter_glyphs();
  glyph_define(kBoxGlyph, kBoxRows);
  glyph_define(kGraveGlyph, kGraveRows);
  glyph_define(kCircumflexGlyph, kCircumflexRows);
  screen_clear(kTextColour, kBlack, kBlack);
  text_size(0, 0);
  text_at(0, 0, 0);
  text_colours(kTitleColour, kBlack, 1);
  print_text(" LETTRES ET ACCENTS ");
  text_colours(kTitleColour, kBlack, kKeep);
  print_help();
}

// The rows between the title and the help.
void clear_middle() {
  text_colours(kTextColour, kBlack, kKeep);
  clear_cells(CellRect{0, 1, api::kMo5Columns, uint8_t(kHelpRow - 1)});
}

void line_at(uint8_t row, const char* text) {
  text_at(1, row, kKeep);
  print_text(text);
}

// What the child reads before the first word; Space starts, Escape ends.
void show_rules() {
  clear_middle();
  text_colours(kTextColour, kBlack, kKeep);
  line_at(3, "Un mot s'affiche, une lettre y manque.");
  line_at(5, "Tapez-la: souvent une lettre avec un");
  line_at(6, "accent, \026Be \026Ae \026Aa \026Ce \026Kc...");
  line_at(8, "Sans ces touches: Fin (ACC), puis");
  line_at(10, "  '  aigu         \026Be");
  line_at(11, "  \221  grave        \026Ae \026Aa \026Au");
  line_at(12, "  \222  circonflexe  \026Ca \026Ce \026Ci \026Co \026Cu");
  line_at(13, "  \"  tr\026Bema        \026He \026Hi");
  line_at(14, "  ,  c\026Bedille      \026Kc");
  line_at(15, "puis la lettre.");
  line_at(17, "Vingt mots. Bonne chance !");
  say(kNext, "Espace: commencer.");
}

// Waits for Space or Enter (true) or Escape (false), the loop paced on the
// timer as the pen's button call paces it.
bool wait_go_on() {
  for (;;) {
    const KeyText k = key_get();
    if (k.length != 0) {
      if (k.codes[0] == api::kMo5KeyStop) return false;
      if (k.codes[0] == ' ' || k.codes[0] == api::kMo5KeyEnter) return true;
    }
    if (key_poll() == 0) pen_buttons();
  }
}

// Twenty different words, in an order of their own each game.
void deal(Game& g) {
  uint8_t all[256];
  for (uint8_t i = 0; i < kWordCount; ++i) all[i] = i;
  for (uint8_t i = 0; i < kRounds; ++i) {
    const uint8_t j = uint8_t(i + random_below(g.random, uint16_t(kWordCount - i)));
    const uint8_t w = all[i];
    all[i] = all[j];
    all[j] = w;
    g.words[i] = all[i];
  }
  g.round = 0;
  g.score = 0;
}

void show_status(const Game& g) {
  text_size(0, 0);
  begin_line(MessageLine{kStatusRow, kTextColour});
  print_text("Mot");
  print_number(int16_t(g.round + 1));
  print_text("sur");
  print_number(kRounds);
  print_text("  Points:");
  print_number(g.score);
}

Puzzle puzzle_of(const Word& w) {
  Puzzle p{};
  p.count = letters_of(w.text, p.letters, kMaxWordLetters);
  p.hidden = w.hidden;
  p.column = uint8_t(api::kMo5Columns / 2 - p.count);
  return p;
}

void show_puzzle(const Puzzle& p) {
  text_size(1, 1);
  text_at(p.column, kWordRow, kKeep);
  for (uint8_t i = 0; i < p.count; ++i) {
    if (i == p.hidden) {
      text_colours(kBoxColour, kBlack, kKeep);
      print_char(uint8_t(kFirstExtendedGlyph + kBoxGlyph));
    } else {
      text_colours(kTextColour, kBlack, kKeep);
      print_letter(p.letters[i]);
    }
  }
  text_size(0, 0);
}

// The hidden letter in its box's place, in `colour`.
void fill_in(const Puzzle& p, int16_t colour) {
  text_size(1, 1);
  text_colours(colour, kBlack, kKeep);
  text_at(uint8_t(p.column + 2 * p.hidden), kWordRow, kKeep);
  print_letter(p.letters[p.hidden]);
  text_size(0, 0);
}

// The whole word, as the double size shows it, four times as large.
void draw_big(const Puzzle& p) {
  GlyphRows glyphs[kMaxWordLetters];
  const int16_t top = int16_t((kWordRow - 1) * 8);
  for (uint8_t i = 0; i < p.count; ++i) {
    glyphs[i] = read_double_glyph(int16_t((p.column + 2 * i) * 8), top);
  }
  text_size(0, 0);
  text_colours(kYellow, kBlack, kKeep);
  draw_big_glyphs(glyphs, p.count, uint8_t(api::kMo5Columns / 2 - 2 * p.count), kBigRow);
}

const char* accent_name(uint8_t accent) {
  switch (accent) {
    case 'A':
      return "Accent grave:";
    case 'B':
      return "Accent aigu:";
    case 'C':
      return "Accent circonflexe:";
    case 'H':
      return "Tr\026Bema:";
    default:
      return "C\026Bedille:";
  }
}

// Reads keys until a whole letter is typed; false for Escape.
bool read_letter(Letter& typed) {
  LetterInput input;
  for (;;) {
    const KeyText k = key_get();
    if (k.length != 0) {
      if (k.codes[0] == api::kMo5KeyStop) return false;
      const TypedKey t = type_key(input, k.codes[0]);
      // The rest of a letter typed at once is waiting already: no word
      // about it in between.
      const bool more = key_poll() != 0;
      switch (t.what) {
        case Typed::kLetter:
          typed = t.letter;
          return true;
        case Typed::kAskAccent:
          if (!more) say(kMessages, "Quel accent ?  '  \221  \222  \"  ,");
          break;
        case Typed::kAskBase:
          if (!more) {
            say(kMessages, accent_name(t.letter.accent));
            print_text(" quelle lettre ?");
          }
          break;
        case Typed::kCancelled:
          begin_line(kMessages);
          break;
        case Typed::kRefused:
          say(kMessages, "Pas de lettre avec cet accent.");
          break;
        case Typed::kNothing:
          break;
      }
    }
    if (key_poll() == 0) pen_buttons();
  }
}

// One word; false for Escape.
bool play_round(Game& g) {
  const Puzzle p = puzzle_of(kWords[g.words[g.round]]);
  show_status(g);
  text_colours(kTextColour, kBlack, kKeep);
  clear_cells(CellRect{0, uint8_t(kWordRow - 1), api::kMo5Columns, 2});
  clear_cells(CellRect{0, kBigRow, api::kMo5Columns, kBigRows});
  show_puzzle(p);
  say(kQuestion, "Quelle lettre manque ?");
  begin_line(kMessages);
  begin_line(kNext);
  Letter typed{};
  if (!read_letter(typed)) return false;
  const Letter right = p.letters[p.hidden];
  if (same_letter(typed, right)) {
    ++g.score;
    fill_in(p, kGreen);
    say(kMessages, "Bravo !");
    play_tune(kRightNote, 1);
    draw_big(p);
  } else {
    fill_in(p, kRed);
    say(kMessages, "Non, la lettre est ");
    print_letter(right);
    print_text(".");
    play_tune(kWrongNote, 1);
  }
  show_status(g);
  say(kNext, g.round + 1 < kRounds ? "Espace: mot suivant." : "Espace: le score.");
  ++g.round;
  return wait_go_on();
}

// The score of the twenty words, with a tune for a good one; true to play
// again.
bool show_score(const Game& g) {
  clear_middle();
  begin_line(MessageLine{7, kTextColour});
  print_text("Score:");
  print_number(g.score);
  print_text("sur");
  print_number(kRounds);
  say(MessageLine{9, kYellow}, g.score == kRounds       ? "Parfait !"
                               : g.score >= kGoodScore  ? "Tr\026Bes bien !"
                               : g.score >= kRounds / 2 ? "Bien. Encore une partie ?"
                                                        : "Courage, recommencez !");
  if (g.score >= kGoodScore) play_tune(kGoodTune, sizeof kGoodTune / sizeof kGoodTune[0]);
  say(kNext, "Espace: une autre partie.");
  return wait_go_on();
}

int letters_main() {
  if (host_open() != 0) return 1;
  draw_frame();
  show_rules();
  Game g{};
  bool playing = wait_go_on();
  // The moment the child starts gives the first words.
  g.random = random_from_clock();
  while (playing) {
    deal(g);
    clear_middle();
    while (playing && g.round < kRounds) playing = play_round(g);
    if (playing) playing = show_score(g);
  }
  host_close();
  return 0;
}

}  // namespace

SYS_DEFINE_PROGRAM(kLetters, "letters", &letters_main, LettersData);

}  // namespace client

SYS_MAIN_PROGRAM(client::kLetters)
