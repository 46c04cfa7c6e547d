// The arithmetic quiz, the activity module of the catalogue's entries
// "vélu - lébrane" (variant 1, additions within 20), "vélu - gostrel" (2,
// subtractions within 20, never below 0) and "rélomistande" (3, the
// multiplication tables of 2 to 10), all CRA&GOST.ZUK. Ten questions a
// session, each in double size over four answer boxes; the light pen or the
// arrow keys and Enter or the space bar choose one. A high note for a right
// answer, a low one for a wrong one, and the right box inverted either way;
// then the score as a certificate, a tune when it is good, which the I key
// prints with the host's hard copy.
#include "client/arithmetic/answer_boxes.h"
#include "client/arithmetic/certificate.h"
#include "client/arithmetic/questions.h"
#include "client/arithmetic/screen_text.h"
#include "client/module_kit/module.h"

namespace client {

namespace {

struct ArithmeticData {
  BindingState binding;  // first: the binding finds its state there
};
static_assert(starts_with_binding_state<ArithmeticData>());

constexpr uint8_t kQuestions = 10;
// A score of this many and more is worth the tune.
constexpr uint8_t kGoodScore = 7;

constexpr int16_t kTextColour = 7;
constexpr int16_t kTitleColour = 6;
constexpr int16_t kQuestionColour = 3;

constexpr MessageLine kStatusLine{2, kTextColour};
// The question's lower row, in double size.
constexpr uint8_t kQuestionRow = 7;
constexpr MessageLine kMessages{18, kTextColour};
constexpr MessageLine kPrintLine{23, kTextColour};
constexpr uint8_t kHelpRow = 24;

// A right answer: G above A 440's octave, short; a wrong one: the C two
// octaves below, long. A good score: G, C, E and G, rising.
constexpr TuneStep kRightNote[] = {{'8', 2, 12}};
constexpr TuneStep kWrongNote[] = {{'1', 8, 24}};
constexpr TuneStep kGoodTune[] = {{'8', 2, 8}, {'1', 1, 8}, {'5', 1, 8}, {'8', 1, 24}};

// How long an answer stays shown, unless a key or the pen ends it sooner:
// 36 ticks, about 2 s.
constexpr uint32_t kShowTicks = 36;

// kPen: a press of the pen, at the box it touched or -1.
enum class Input : uint8_t { kNone, kLeft, kRight, kChoose, kPen, kPrint, kStop };

struct Quiz {
  Level level;
  Random random;
  Question question;
  uint8_t asked = 0;
  uint8_t score = 0;
  uint8_t selected = 0;
};

const char* title_of(Level level) {
  switch (level) {
    case kSubtractions:
      return " CALCUL : SOUSTRACTIONS ";
    case kTables:
      return " CALCUL : TABLES DE MULTIPLICATION ";
    default:
      return " CALCUL : ADDITIONS ";
  }
}

// Row 24 ends short of column 40: a character there would scroll.
void help(const char* text) {
  text_colours(kTitleColour, kBlack, kKeep);
  clear_cells(CellRect{0, kHelpRow, api::kMo5Columns, 1});
  text_at(1, kHelpRow, kKeep);
  print_text(text);
  text_colours(kTextColour, kBlack, kKeep);
}

void draw_frame(Level level) {
  screen_clear(kTextColour, kBlack, kBlack);
  text_size(0, 0);
  text_at(0, 0, 0);
  text_colours(kTitleColour, kBlack, 1);
  print_text(title_of(level));
  text_colours(kTextColour, kBlack, kKeep);
}

// Below the title row, what the page shows: rows 1 to 23 cleared.
void clear_page() {
  text_colours(kTextColour, kBlack, kKeep);
  clear_cells(CellRect{0, 1, api::kMo5Columns, 23});
}

void draw_intro(Level level) {
  clear_page();
  text_colours(kQuestionColour, kBlack, kKeep);
  print_centred(level == kSubtractions ? "MOINS" : level == kTables ? "FOIS" : "PLUS", 5, true);
  text_colours(kTextColour, kBlack, kKeep);
  const char* const lines[] = {
      "Dix questions. Pour chacune, choisis",      "la bonne r\026Beponse parmi les quatre",
      "cases : touche-la avec le crayon, ou",      "va dessus avec les fl\026Ceches et appuie",
      "sur Entr\026Bee ou sur la barre d'espace.",
  };
  for (uint8_t i = 0; i < 5; ++i) {
    text_at(2, uint8_t(8 + i), kKeep);
    print_text(lines[i]);
  }
  say(kMessages, "Espace : on commence !");
  help("Espace commence   Esc fin");
}

void show_status(const Quiz& z) {
  begin_line(kStatusLine);
  print_text("Question");
  print_number(int16_t(z.asked + 1));
  print_text("sur");
  print_number(kQuestions);
  print_text("   Points :");
  print_number(z.score);
}

void draw_question(const Quiz& z) {
  const Question& q = z.question;
  text_colours(kTextColour, kBlack, kKeep);
  clear_cells(CellRect{0, uint8_t(kQuestionRow - 1), api::kMo5Columns, 2});
  char text[16];
  uint8_t n = 0;
  char digits[4];
  number_digits(q.a, digits);
  for (const char* c = digits; *c != '\0'; ++c) text[n++] = *c;
  text[n++] = ' ';
  text[n++] = q.operation;
  text[n++] = ' ';
  number_digits(q.b, digits);
  for (const char* c = digits; *c != '\0'; ++c) text[n++] = *c;
  for (const char* c = " = ?"; *c != '\0'; ++c) text[n++] = *c;
  text[n] = '\0';
  text_colours(kQuestionColour, kBlack, kKeep);
  print_centred(text, kQuestionRow, true);
  text_colours(kTextColour, kBlack, kKeep);
  clear_boxes();
  draw_boxes(q);
  mark_box(z.selected, true);
  show_status(z);
  say(kMessages, "Quelle est la bonne r\026Beponse ?");
}

// The next input, without waiting: a key, or a press of the pen and the
// box it touched (-1 in `box` when none).
Input next_input(int8_t& box) {
  box = -1;
  const KeyText k = key_get();
  if (k.length != 0) {
    switch (k.codes[0]) {
      case api::kMo5KeyStop:
        return Input::kStop;
      case api::kMo5KeyLeft:
      case api::kMo5KeyUp:
        return Input::kLeft;
      case api::kMo5KeyRight:
      case api::kMo5KeyDown:
        return Input::kRight;
      case api::kMo5KeyEnter:
      case ' ':
        return Input::kChoose;
      case 'i':
      case 'I':
      case 'p':
      case 'P':
        return Input::kPrint;
      default:
        break;
    }
  }
  const PenPresses press = pen_presses();
  if (press.count != 0) {
    box = box_at(press.x, press.y);
    return Input::kPen;
  }
  // Paces the loop on the timer, as the pen's button call does, after a
  // second look at the keyboard, which answers a key typed during the pace
  // at once.
  if (key_poll() == 0) (void)pen_buttons();
  return Input::kNone;
}

void select(Quiz& z, uint8_t box) {
  if (box == z.selected) return;
  mark_box(z.selected, false);
  z.selected = box;
  mark_box(z.selected, true);
}

// The child's answer: the right box inverted, the note, the message.
void answer(Quiz& z, uint8_t box) {
  const Question& q = z.question;
  invert_box(q.right_box);
  if (box == q.right_box) {
    ++z.score;
    show_status(z);
    say(kMessages, "Bravo, c'est juste !");
    play_tune(kRightNote, 1);
    return;
  }
  begin_line(kMessages);
  print_text("Non, la bonne r\026Beponse est");
  print_number(q.result);
  play_tune(kWrongNote, 1);
}

// One question; false for Escape.
bool ask(Quiz& z) {
  z.question = make_question(z.random, z.level, z.question);
  draw_question(z);
  for (;;) {
    int8_t box = -1;
    switch (next_input(box)) {
      case Input::kStop:
        return false;
      case Input::kLeft:
        select(z, uint8_t((z.selected + kBoxes - 1) % kBoxes));
        break;
      case Input::kRight:
        select(z, uint8_t((z.selected + 1) % kBoxes));
        break;
      case Input::kPen:
        // A press of the pen outside the boxes chooses nothing.
        if (box < 0) break;
        select(z, uint8_t(box));
        [[fallthrough]];
      case Input::kChoose:
        answer(z, z.selected);
        return pause_a_while(kShowTicks);
      default:
        break;
    }
  }
}

void print_certificate() {
  // The help row is not the certificate's: off the page while it prints.
  text_colours(kTextColour, kBlack, kKeep);
  clear_cells(CellRect{0, kPrintLine.row, api::kMo5Columns, 2});
  const uint8_t result = hard_copy(false);
  help("I imprime   Espace rejoue   Esc fin");
  say(kPrintLine, printer_result_text(result));
}

// The certificate, until the child plays again (true) or leaves (false).
bool certificate(const Quiz& z) {
  clear_page();
  draw_certificate(z.level, z.score, kQuestions);
  help("I imprime   Espace rejoue   Esc fin");
  if (z.score >= kGoodScore) play_tune(kGoodTune, sizeof kGoodTune / sizeof kGoodTune[0]);
  for (;;) {
    int8_t box = -1;
    switch (next_input(box)) {
      case Input::kStop:
        return false;
      case Input::kPrint:
        print_certificate();
        break;
      case Input::kChoose:
        return true;
      default:
        break;
    }
  }
}

// The introduction, until the child starts (true) or leaves (false).
bool intro(Level level) {
  draw_intro(level);
  for (;;) {
    int8_t box = -1;
    const Input in = next_input(box);
    if (in == Input::kStop) return false;
    if (in == Input::kChoose || in == Input::kPen) return true;
  }
}

int arithmetic_main() {
  const Level level = level_of_variant(module_variant());
  if (host_open() != 0) return 1;
  draw_frame(level);
  if (intro(level)) {
    Quiz z;
    z.level = level;
    // The clock when the child starts gives the questions: never the same
    // session twice.
    z.random = random_from_clock();
    z.question = Question{};
    bool go_on = true;
    while (go_on) {
      z.asked = 0;
      z.score = 0;
      clear_page();
      help("Crayon, ou fl\026Ceches et Entr\026Bee   Esc fin");
      for (; go_on && z.asked < kQuestions; ++z.asked) go_on = ask(z);
      if (go_on) go_on = certificate(z);
    }
  }
  host_close();
  return 0;
}

}  // namespace

SYS_DEFINE_PROGRAM(kArithmetic, "arithmetic", &arithmetic_main, ArithmeticData);

}  // namespace client

SYS_MAIN_PROGRAM(client::kArithmetic)
