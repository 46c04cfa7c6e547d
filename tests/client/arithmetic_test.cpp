// The arithmetic quiz (CRA&GOST.ZUK) as a child meets it: kel_em with the
// catalogue, which hands over to its three entries (additions, subtractions,
// the tables). The tests read each question and its four boxes back from the
// pictures and check the arithmetic, answer with the pen, the arrow keys and
// Enter, hear the notes in the sound log, and read the score on the
// certificate and on the sheet the printer left. The questions come at
// random from the clock when the child starts, which the headless machine
// keeps the same from run to run: a first run learns where the right boxes
// are, a second one answers as it chooses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "client/arithmetic/questions.h"
#include "client/catalogue/activity_table.h"
#include "host/screen/text/fonts.h"
#include "module_disk.h"
#include "tests/support/case_name.h"
#include "tests/support/catalogue_keys.h"
#include "tests/support/modules.h"
#include "tests/support/picture_text.h"
#include "tests/support/printout.h"
#include "tests/support/screen_rig.h"
#include "tests/support/sound_log.h"

namespace client_test {
namespace {

using test_support::PrintTo;

constexpr const char* kFile = "CRA&GOST.ZUK";
constexpr int kQuestions = 10;
// The boxes: columns 1, 11, 21, 31, 8 cells wide, rows 11 to 14.
constexpr int kBoxRow = 11;
int box_column(int box) {
  return 1 + 10 * box;
}
// Colours of the quiz: the numbers, the question.
constexpr int kNumberColour = 7;

// The catalogue and the quiz on a drive of the test's own, every run
// keeping its notes.
class QuizDisk : public ModuleDisk {
 public:
  QuizDisk()
      : ModuleDisk("arithmetic_test", "arithmetic", {.timeout_seconds = 30, .sound_log = true}) {}
};

// The catalogue's keys to the entry of `variant`, Enter, and the quiz's
// first picture, its introduction.
std::string to_variant(int variant) {
  int16_t entry = -1;
  for (int16_t i = 0; i < client::kActivityCount && entry < 0; ++i) {
    if (std::strcmp(client::kActivities[i].module_file, kFile) == 0 &&
        client::variant_of(i) == variant) {
      entry = i;
    }
  }
  EXPECT_GE(entry, 0) << "no entry of variant " << variant;
  return "sync\n" + catalogue_keys(entry) + "key Enter\nsync\n";
}

// The character drawn in double size (two columns, two rows) from `column`
// with its lower half on `row`, read by the host's font: '?' for none.
char double_char(const pc::Picture& p, Screen s, int column, int row) {
  for (int code = 32; code < 127; ++code) {
    const uint8_t* glyph = &host::kInitialFont[code * host::kGlyphBytes];
    bool same = true;
    for (int line = 0; line < 8 && same; ++line) {
      for (int bit = 0; bit < 8 && same; ++bit) {
        // Each pixel of the glyph is 2 x 2; its first byte is its bottom line.
        const bool want = (glyph[7 - line] & (0x80 >> bit)) != 0;
        const bool lit = pixel(p, s, column * 8 + 2 * bit, (row - 1) * 8 + 2 * line) != 0;
        same = want == lit;
      }
    }
    if (same) return char(code);
  }
  return '?';
}

// Double-size text between columns `first` and `last` on `row`, blanks
// round it dropped: read from `first` and from the column after, the reading
// with fewer '?' (a text centred may start on either; read half a character
// off, nearly every character is one).
std::string double_text(const pc::Picture& p, Screen s, int row, int first, int last) {
  std::string best;
  size_t best_unread = std::string::npos;
  for (int start = first; start <= first + 1; ++start) {
    std::string text;
    for (int c = start; c + 1 <= last; c += 2) text += double_char(p, s, c, row);
    const size_t a = text.find_first_not_of(' ');
    text = a == std::string::npos ? "" : text.substr(a, text.find_last_not_of(' ') - a + 1);
    const size_t unread = size_t(std::count(text.begin(), text.end(), '?'));
    if (best_unread == std::string::npos || unread < best_unread) {
      best = text;
      best_unread = unread;
    }
  }
  return best;
}

struct ReadQuestion {
  int a = -1, b = -1;
  char operation = 0;
  int answers[4] = {-1, -1, -1, -1};
  int right_box = -1;  // the box of a + b, a - b or a x b; -1 when none or several
};

ReadQuestion read_question(const pc::Picture& p, Screen s) {
  ReadQuestion q;
  const std::string text = double_text(p, s, 7, 0, 39);
  std::istringstream in(text);
  std::string equals, mark;
  in >> q.a >> q.operation >> q.b >> equals >> mark;
  EXPECT_TRUE(in && equals == "=" && mark == "?") << "the question reads \"" << text << "\"";
  const int result = q.operation == '+' ? q.a + q.b : q.operation == '-' ? q.a - q.b : q.a * q.b;
  int right = 0;
  for (int box = 0; box < 4; ++box) {
    const std::string n = double_text(p, s, kBoxRow + 2, box_column(box) + 1, box_column(box) + 6);
    EXPECT_FALSE(n.empty()) << "box " << box << " of \"" << text << "\"";
    q.answers[box] = n.empty() || n.find_first_not_of("0123456789") != std::string::npos
                         ? -1
                         : std::atoi(n.c_str());
    if (q.answers[box] == result) {
      q.right_box = box;
      ++right;
    }
  }
  if (right != 1) q.right_box = -1;
  return q;
}

// Whether the question is of the level's kind: additions within 20,
// subtractions within 20 not below 0, the tables of 2 to 10 times 1 to 10.
void expect_of_its_kind(const ReadQuestion& q, int variant, int i) {
  SCOPED_TRACE("question " + std::to_string(i + 1) + ": " + std::to_string(q.a) + " " +
               q.operation + " " + std::to_string(q.b));
  switch (variant) {
    case 1:
      EXPECT_EQ(q.operation, '+');
      EXPECT_GE(q.a, 1);
      EXPECT_GE(q.b, 1);
      EXPECT_LE(q.a + q.b, 20);
      break;
    case 2:
      EXPECT_EQ(q.operation, '-');
      EXPECT_LE(q.a, 20);
      EXPECT_GE(q.a - q.b, 0);
      EXPECT_GE(q.b, 1);
      break;
    default:
      EXPECT_EQ(q.operation, 'x');
      EXPECT_TRUE(q.a >= 2 && q.a <= 10) << "the table of " << q.a;
      EXPECT_TRUE(q.b >= 1 && q.b <= 10);
      break;
  }
  const std::set<int> different(std::begin(q.answers), std::end(q.answers));
  EXPECT_EQ(different.size(), 4u) << "four different answers";
  EXPECT_EQ(different.count(-1), 0u);
  EXPECT_GE(q.right_box, 0) << "exactly one box holds the result";
}

// The box shown inverted: its inside filled in the numbers' colour.
bool inverted(const pc::Picture& p, Screen s, int box) {
  return count_in_cells(p, s, box_column(box) + 1, kBoxRow + 1, 6, 2, ink(s, kNumberColour)) > 400;
}

// The sheet of the printer as a picture of the screen: a pixel lit where
// its dot is inked.
pc::Picture sheet_picture(const fs::path& file) {
  host_test::SheetFile sheet;
  pc::Picture p;
  p.resize(320, 200);
  EXPECT_TRUE(host_test::read_sheet(file, sheet)) << file;
  if (sheet.width == 0) return p;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      const host_test::SheetPoint d = host_test::dot_of_pixel(x, y);
      p.pixels[size_t(y * 320 + x)] = sheet.ink(d.x, d.y) ? 0xFFFFFF : 0;
    }
  }
  return p;
}

std::string message(const pc::Picture& p, Screen s, int row) {
  return host_test::picture_text(p, s, row, 0, 1);
}

// A row of the certificate inside its border, without the blanks before it.
std::string centred_text(const pc::Picture& p, Screen s, int row) {
  const std::string text = host_test::picture_text(p, s, row, 0, 2, 37);
  const size_t a = text.find_first_not_of(' ');
  return a == std::string::npos ? "" : text.substr(a);
}

std::string status_text(int question, int score) {
  return "Question " + std::to_string(question) + " sur 10    Points : " + std::to_string(score);
}

// The keys from box `from` to box `to` with Right, and Enter.
std::string keys_to_box(int from, int to) {
  std::string s;
  for (int i = from; i != to; i = (i + 1) % 4) s += "key Right\n";
  return s + "key Enter\nsync\n";
}

struct Level {
  const char* name;
  int variant;
  const char* title;  // the title row as the font reads it
  const char* certificate_level;
};

constexpr Level kLevels[] = {
    {"additions", 1, "CALCUL : ADDITIONS", "additions jusqu'? 20"},
    {"subtractions", 2, "CALCUL : SOUSTRACTIONS", "soustractions jusqu'? 20"},
    {"tables", 3, "CALCUL : TABLES DE MULTIPLICATION", "tables de multiplication"},
};

struct Adapter {
  const char* name;
  AdapterSetup setup;
};
constexpr Adapter kAdapters[] = {
    {"vga", host_test::kVga}, {"cga", host_test::kCga}, {"hercules", host_test::kHercules}};

class ModuleArithmetic : public ::testing::TestWithParam<std::tuple<Level, Adapter>> {
 protected:
  const Level& level() const { return std::get<0>(GetParam()); }
  const AdapterSetup& setup() const { return std::get<1>(GetParam()).setup; }
  Screen screen() const { return setup().screen; }
  QuizDisk disk_;
};

// Ten questions answered with Enter on the first box, whatever it holds:
// each question is of its level's kind with one right answer among four,
// the right box is shown inverted after the answer, a high note for a right
// one and a low one for a wrong one, and the certificate counts the right
// ones, on the screen and on the printed page.
TEST_P(ModuleArithmetic, AsksItsKindShowsTheRightBoxAndCountsTheScore) {
  const Screen s = screen();
  std::string script = to_variant(level().variant) + "shot intro.png\nkey Space\nsync\n";
  for (int i = 0; i < kQuestions; ++i) {
    script += "shot q" + std::to_string(i) + ".png\nkey Enter\nsync\nshot a" + std::to_string(i) +
              ".png\nkey Space\nsync\n";
  }
  script += "shot certificate.png\nkey i\nsync\nshot printed.png\nkey Esc\n";
  ASSERT_EQ(disk_.run(setup(), script), 0) << disk_.read("stderr");

  const pc::Picture intro = disk_.shot("intro.png");
  // The title in inverse video: dark letters on colour 6.
  EXPECT_EQ(host_test::picture_text(intro, s, 0, ink(s, 6), 0, int(std::strlen(level().title)) + 1),
            std::string(" ") + level().title);
  EXPECT_EQ(message(intro, s, 24), "Espace commence   Esc fin");

  int score = 0;
  std::vector<LoggedSound> want;
  for (int i = 0; i < kQuestions; ++i) {
    const pc::Picture q = disk_.shot("q" + std::to_string(i) + ".png");
    const ReadQuestion read = read_question(q, s);
    expect_of_its_kind(read, level().variant, i);
    EXPECT_EQ(message(q, s, 2), status_text(i + 1, score));
    EXPECT_EQ(message(q, s, 24), "Crayon, ou fl?ches et Entr?e   Esc fin");
    for (int box = 0; box < 4; ++box) EXPECT_FALSE(inverted(q, s, box)) << "box " << box;
    const pc::Picture a = disk_.shot("a" + std::to_string(i) + ".png");
    for (int box = 0; box < 4; ++box) {
      EXPECT_EQ(inverted(a, s, box), box == read.right_box) << "question " << i << " box " << box;
    }
    const int result = read.answers[read.right_box < 0 ? 0 : read.right_box];
    if (read.right_box == 0) {
      ++score;
      EXPECT_EQ(message(a, s, 18), "Bravo, c'est juste !");
      want.push_back({125, heard(784)});
    } else {
      EXPECT_EQ(message(a, s, 18), "Non, la bonne r?ponse est " + std::to_string(result));
      want.push_back({250, heard(131)});
    }
    EXPECT_EQ(message(a, s, 2), status_text(i + 1, score));
  }
  // A score this low has no tune (seven right would have one, below).
  ASSERT_LT(score, 7) << "the first box right seven times in ten";
  ASSERT_NO_FATAL_FAILURE(disk_.expect_notes(want));

  // Inside the border, the score between the stars.
  const std::string score_text = std::to_string(score) + " sur 10";
  const pc::Picture certificate = disk_.shot("certificate.png");
  EXPECT_EQ(double_text(certificate, s, 5, 2, 37), "DIPLOME DE CALCUL");
  EXPECT_EQ(double_text(certificate, s, 13, 10, 29), score_text);
  EXPECT_EQ(centred_text(certificate, s, 8), level().certificate_level);
  EXPECT_EQ(message(certificate, s, 24), "I imprime   Espace rejoue   Esc fin");
  // The border: a line all across row 1 and down columns 0 and 39, in
  // colour 3; a star's top point above each side of the score.
  for (int x = 4; x <= 315; x += 10) EXPECT_EQ(pixel(certificate, s, x, 12), ink(s, 3)) << x;
  for (int y = 12; y <= 181; y += 10) {
    EXPECT_EQ(pixel(certificate, s, 4, y), ink(s, 3)) << y;
    EXPECT_EQ(pixel(certificate, s, 315, y), ink(s, 3)) << y;
  }
  for (const int x : {56, 264}) EXPECT_EQ(pixel(certificate, s, x, 76), ink(s, 3));
  EXPECT_EQ(message(disk_.shot("printed.png"), s, 23), "Page imprim?e.");

  // The page: the certificate, its score and level, the border; the help
  // row was off the screen while it printed.
  const pc::Picture page = sheet_picture(disk_.dir() / "kel_em-lpt1-0001-001.png");
  EXPECT_EQ(double_text(page, Screen::kEga, 13, 10, 29), score_text);
  EXPECT_EQ(double_text(page, Screen::kEga, 5, 2, 37), "DIPLOME DE CALCUL");
  EXPECT_EQ(centred_text(page, Screen::kEga, 8), level().certificate_level);
  EXPECT_EQ(count_in_cells(page, Screen::kEga, 0, 23, 40, 2, 0xFFFFFF), 0);
  for (int x = 4; x <= 315; x += 10) EXPECT_EQ(pixel(page, Screen::kEga, x, 181), 0xFFFFFFu);
  EXPECT_FALSE(fs::exists(disk_.dir() / "kel_em-lpt1-0001-002.png")) << "one page";
}

// The same session again, answered as the child chooses: the first question
// with the pen, the second with the arrow keys after the first answer went
// by itself, the third wrong, the rest right: nine right, the tune of a good
// score, and 9 on the certificate.
TEST_P(ModuleArithmetic, AnswersByPenAndKeysAndPlaysTheTuneForAGoodScore) {
  const Screen s = screen();
  std::string look = to_variant(level().variant) + "key Space\nsync\n";
  for (int i = 0; i < kQuestions; ++i) {
    look += "shot q" + std::to_string(i) + ".png\nkey Enter\nsync\nkey Space\nsync\n";
  }
  ASSERT_EQ(disk_.run(setup(), look + "key Esc\n"), 0) << disk_.read("stderr");
  std::vector<ReadQuestion> questions;
  for (int i = 0; i < kQuestions; ++i) {
    questions.push_back(read_question(disk_.shot("q" + std::to_string(i) + ".png"), s));
    ASSERT_GE(questions.back().right_box, 0) << i;
  }

  const int first = questions[0].right_box;
  std::string play = to_variant(level().variant) + "key Space\nsync\n" + "mouse " +
                     std::to_string(box_column(first) * 8 + 32) + " " +
                     std::to_string(kBoxRow * 8 + 16) +
                     "\nclick left\nmouse 0 199\nsync\nshot pen.png\n"
                     // The answer goes by itself after 2 seconds.
                     "wait 3\nsync\nshot second.png\n";
  // The selection stays on the box of the last answer.
  int selected = first;
  for (int i = 1; i < kQuestions; ++i) {
    const int target = i == 2 ? (questions[i].right_box + 1) % 4 : questions[i].right_box;
    play +=
        keys_to_box(selected, target) + "shot a" + std::to_string(i) + ".png\nkey Space\nsync\n";
    selected = target;
  }
  play += "shot certificate.png\nkey Esc\n";
  ASSERT_EQ(disk_.run(setup(), play), 0) << disk_.read("stderr");

  const pc::Picture pen = disk_.shot("pen.png");
  EXPECT_TRUE(inverted(pen, s, first));
  EXPECT_EQ(message(pen, s, 18), "Bravo, c'est juste !");
  EXPECT_EQ(message(pen, s, 2), status_text(1, 1));
  const pc::Picture second = disk_.shot("second.png");
  EXPECT_EQ(message(second, s, 2), status_text(2, 1));
  EXPECT_EQ(read_question(second, s).right_box, questions[1].right_box) << "the same session";
  const pc::Picture wrong = disk_.shot("a2.png");
  EXPECT_TRUE(inverted(wrong, s, questions[2].right_box)) << "the right box shown";
  EXPECT_FALSE(inverted(wrong, s, (questions[2].right_box + 1) % 4));
  EXPECT_EQ(message(disk_.shot("a9.png"), s, 2), status_text(10, 9));
  EXPECT_EQ(double_text(disk_.shot("certificate.png"), s, 13, 10, 29), "9 sur 10");

  std::vector<LoggedSound> want(kQuestions, {125, heard(784)});
  want[2] = {250, heard(131)};
  for (const LoggedSound& n : std::vector<LoggedSound>{
           {83, heard(784)}, {83, heard(1047)}, {83, heard(1319)}, {250, heard(1568)}}) {
    want.push_back(n);
  }
  ASSERT_NO_FATAL_FAILURE(disk_.expect_notes(want));
}

INSTANTIATE_TEST_SUITE_P(ModuleArithmeticLevels, ModuleArithmetic,
                         ::testing::Combine(::testing::ValuesIn(kLevels),
                                            ::testing::ValuesIn(kAdapters)),
                         test_support::CaseName());

// Escape ends the quiz wherever the child is: on its introduction, in a
// question, on the certificate (after ten answers).
TEST(ModuleArithmeticEnd, EscapeEndsItFromEveryScreen) {
  QuizDisk disk;
  std::string ten;
  for (int i = 0; i < kQuestions; ++i) ten += "key Enter\nsync\nkey Space\nsync\n";
  for (const std::string& keys :
       {std::string(), std::string("key Space\nsync\n"),
        std::string("key Space\nsync\nkey Right\nkey Enter\nsync\n"), "key Space\nsync\n" + ten}) {
    ASSERT_EQ(disk.run(host_test::kVga, to_variant(1) + keys + "key Esc\n"), 0)
        << keys << disk.read("stderr");
  }
}

// What the certificate says of its print, in words, for a printer that
// fails (the machine's printer failing on purpose).
TEST(ModuleArithmeticPrint, SaysWhatThePrinterDid) {
  std::string ten;
  for (int i = 0; i < kQuestions; ++i) ten += "key Enter\nsync\nkey Space\nsync\n";
  for (const auto& [fault, said] : std::vector<std::pair<std::string, std::string>>{
           {"offline", "Imprimante absente."}, {"paper-out@100", "Plus de papier."}}) {
    QuizDisk disk;
    ASSERT_EQ(disk.run(host_test::kVga,
                       to_variant(3) + "key Space\nsync\n" + ten +
                           "key p\nsync\nshot said.png\nkey Esc\n",
                       {"KEL_EM_LPT1_FAULT=" + fault}),
              0)
        << fault << ": " << disk.read("stderr");
    EXPECT_EQ(message(disk.shot("said.png"), Screen::kEga, 23), said) << fault;
  }
}

// The questions the quiz makes, many of each level: of the level's kind,
// four different answers within its range with the result in the right box
// only, the wrong ones near it, never the same question twice running, and
// the right answer in every box now and then.
TEST(ModuleArithmeticQuestions, AreOfTheirKindWithFourDifferentAnswers) {
  for (const client::Level level : {client::kAdditions, client::kSubtractions, client::kTables}) {
    client::Random r{12345u};
    client::Question q{};
    int right_boxes[4] = {};
    std::set<std::pair<int, int>> asked;
    for (int i = 0; i < 5000; ++i) {
      const client::Question previous = q;
      q = client::make_question(r, level, previous);
      SCOPED_TRACE(std::to_string(q.a) + " " + q.operation + " " + std::to_string(q.b));
      ASSERT_FALSE(q.a == previous.a && q.b == previous.b);
      asked.insert({q.a, q.b});
      int result = 0;
      switch (level) {
        case client::kAdditions:
          ASSERT_EQ(q.operation, '+');
          ASSERT_TRUE(q.a >= 1 && q.b >= 1 && q.a + q.b <= 20);
          result = q.a + q.b;
          break;
        case client::kSubtractions:
          ASSERT_EQ(q.operation, '-');
          ASSERT_TRUE(q.a <= 20 && q.b >= 1 && q.b <= q.a);
          result = q.a - q.b;
          break;
        case client::kTables:
          ASSERT_EQ(q.operation, 'x');
          ASSERT_TRUE(q.a >= 2 && q.a <= 10 && q.b >= 1 && q.b <= 10);
          result = q.a * q.b;
          break;
      }
      ASSERT_EQ(q.result, result);
      ASSERT_LT(q.right_box, 4);
      ++right_boxes[q.right_box];
      const int largest = level == client::kTables ? 100 : 20;
      for (int box = 0; box < 4; ++box) {
        ASSERT_EQ(q.answers[box] == result, box == q.right_box) << box;
        ASSERT_LE(q.answers[box], largest);
        ASSERT_LE(std::abs(q.answers[box] - result), 10) << "a wrong answer far off";
        for (int other = 0; other < box; ++other) ASSERT_NE(q.answers[box], q.answers[other]);
      }
    }
    for (int box = 0; box < 4; ++box) EXPECT_GT(right_boxes[box], 1000) << "box " << box;
    const size_t all = level == client::kAdditions      ? 190
                       : level == client::kSubtractions ? 209
                                                        : 90;
    EXPECT_EQ(asked.size(), all) << "every question of the level comes";
  }
}

}  // namespace
}  // namespace client_test
