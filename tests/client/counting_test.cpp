// The counting module (BELOT.ZUK, "Bélots"), run as a user meets it: the
// catalogue hands over, the script answers its ten questions by the keys
// and by the pen. The figures are counted from the pictures, never taken
// from the module: groups of lit cells, each one figure of the module's art,
// and the module must agree with that count.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "client/counting/field.h"
#include "client/counting/figures.h"
#include "module_disk.h"
#include "tests/support/case_name.h"
#include "tests/support/catalogue_keys.h"
#include "tests/support/picture_text.h"
#include "tests/support/sound_log.h"

namespace client_test {
namespace {

using host_test::double_size_text;
using host_test::picture_text;

constexpr int kQuestions = 10;

std::string to_counting() {
  return "sync\n" + catalogue_keys("BELOT.ZUK") + "key Enter\nsync\n";
}

// A text of the module as picture_text reads it: an accented letter, which
// the host composes, as '?'.
std::string as_read(const char* mo5) {
  std::string s;
  for (const char* c = mo5; *c != '\0'; ++c) {
    if (*c == '\026') {
      s += '?';
      c += 2;
    } else {
      s += *c;
    }
  }
  return s;
}

// What the rows of cells first_row..last_row show as figures: 8-connected
// groups of cells with a pixel lit; each must be 2 x 2 cells, its pixels
// one figure of the art, all of one kind, in that kind's colour.
struct FiguresSeen {
  int count = 0;
  std::set<int> kinds;
  bool well_formed = true;
};

int kind_of(const pc::Picture& p, Screen s, int column, int row) {
  for (int k = 0; k < client::kFigureKinds; ++k) {
    const client::Figure& f = client::kFigures[k];
    bool same = true;
    for (int y = 0; y < 16 && same; ++y) {
      for (int x = 0; x < 16 && same; ++x) {
        const uint32_t got = pixel(p, s, column * 8 + x, row * 8 + y);
        same = got == (f.rows[y][x] == '#' ? ink(s, f.colour) : 0u);
      }
    }
    if (same) return k;
  }
  return -1;
}

FiguresSeen figures_in(const pc::Picture& p, Screen s, int first_row, int last_row) {
  const int rows = last_row - first_row + 1;
  std::vector<int> group(size_t(40 * rows), -1);
  const auto lit = [&](int column, int row) {
    return count_in_cells(p, s, column, row, 1, 1, 0) != 64;
  };
  FiguresSeen seen;
  for (int row = first_row; row <= last_row; ++row) {
    for (int column = 0; column < 40; ++column) {
      if (group[size_t((row - first_row) * 40 + column)] >= 0 || !lit(column, row)) continue;
      int left = column, right = column, top = row, bottom = row;
      std::vector<std::pair<int, int>> todo = {{column, row}};
      group[size_t((row - first_row) * 40 + column)] = seen.count;
      while (!todo.empty()) {
        const auto [c, r] = todo.back();
        todo.pop_back();
        left = std::min(left, c), right = std::max(right, c);
        top = std::min(top, r), bottom = std::max(bottom, r);
        for (int dr = -1; dr <= 1; ++dr) {
          for (int dc = -1; dc <= 1; ++dc) {
            const int nc = c + dc, nr = r + dr;
            if (nc < 0 || nc >= 40 || nr < first_row || nr > last_row) continue;
            int& g = group[size_t((nr - first_row) * 40 + nc)];
            if (g < 0 && lit(nc, nr)) {
              g = seen.count;
              todo.push_back({nc, nr});
            }
          }
        }
      }
      ++seen.count;
      const int kind = right - left == 1 && bottom - top == 1 ? kind_of(p, s, left, top) : -1;
      EXPECT_GE(kind, 0) << "cells " << left << "," << top << " to " << right << "," << bottom
                         << " are no figure of their own";
      seen.well_formed &= kind >= 0;
      seen.kinds.insert(kind);
    }
  }
  return seen;
}

// The keys that type a number, and the pen's press on its slot in the rows
// of numbers (1..10 on row 21, 11..20 on row 22, four cells each).
std::string type(int n) {
  std::string keys;
  for (char c : std::to_string(n)) keys += std::string("key ") + c + "\n";
  return keys;
}
std::string point_at(int n) {
  const int x = (n - 1) % 10 * 32 + 16, y = (21 + (n - 1) / 10) * 8 + 4;
  return "mouse " + std::to_string(x) + " " + std::to_string(y) +
         "\nclick left\nmouse 0 199\nsync\n";
}
int lit_in_slot(const pc::Picture& p, Screen s, int n) {
  return 4 * 64 - count_in_cells(p, s, (n - 1) % 10 * 4, 21 + (n - 1) / 10, 4, 1, 0);
}

std::string status(int question, int points) {
  return "Question " + std::to_string(question) + " sur 10   Points: " + std::to_string(points);
}

std::string name(const char* prefix, int q) {
  return prefix + std::to_string(q) + ".png";
}

class ModuleCounting : public ::testing::TestWithParam<AdapterSetup> {
 protected:
  ModuleDisk disk_{"counting_test", {.sound_log = true}};
};

// Twice from the same start, so with the same figures: the first run
// answers 0 to every question, which the module calls wrong with the number
// it expects, and shows the figures to count; the second types that count
// or points at it with the pen, and gets each right but the third, which
// it answers one off.
TEST_P(ModuleCounting, TenQuestionsByKeysAndPenAndTheScore) {
  const Screen s = GetParam().screen;
  std::string look = to_counting() + "shot intro.png\nkey Space\nsync\n";
  for (int q = 1; q <= kQuestions; ++q) {
    look += "shot " + name("q", q) + "\nkey 0\nkey Enter\nsync\nshot " + name("r", q) +
            "\nkey Space\nsync\n";
  }
  look += "shot score.png\nkey Space\nsync\nshot again.png\nkey Esc\n";
  ASSERT_EQ(disk_.run(GetParam(), look), 0) << disk_.read("stderr");

  const pc::Picture intro = disk_.shot("intro.png");
  EXPECT_EQ(picture_text(intro, s, 4, 0, 1), "Combien y a-t-il de figures ?");
  EXPECT_EQ(picture_text(intro, s, 20, 0, 1), "Espace: commencer.");
  EXPECT_EQ(picture_text(intro, s, 24, 0, 1), "Chiffres, Entr?e, ou crayon. Esc: fin");
  EXPECT_EQ(picture_text(intro, s, 21, 0), "  1   2   3   4   5   6   7   8   9  10");
  EXPECT_EQ(picture_text(intro, s, 22, 0), " 11  12  13  14  15  16  17  18  19  20");
  const FiguresSeen shown = figures_in(intro, s, 10, 17);
  EXPECT_EQ(shown.count, client::kFigureKinds) << "every kind of figure, once";
  EXPECT_EQ(shown.kinds.size(), size_t(client::kFigureKinds));

  std::vector<int> counts;
  for (int q = 1; q <= kQuestions; ++q) {
    const pc::Picture asked = disk_.shot(name("q", q));
    // From the row under the status to the question's: the figures only.
    const FiguresSeen seen = figures_in(asked, s, 2, 18);
    ASSERT_TRUE(seen.well_formed) << "question " << q;
    ASSERT_EQ(seen.kinds.size(), 1u) << "one kind of figure a question, question " << q;
    ASSERT_GE(seen.count, 1);
    ASSERT_LE(seen.count, 20);
    counts.push_back(seen.count);
    EXPECT_EQ(picture_text(asked, s, 1, 0, 1), status(q, 0));
    EXPECT_EQ(picture_text(asked, s, 19, 0, 1),
              "Combien de " + as_read(client::kFigures[*seen.kinds.begin()].plural) + " ?");
    EXPECT_EQ(picture_text(asked, s, 20, 0, 1), "Compte bien !");
    const pc::Picture told = disk_.shot(name("r", q));
    EXPECT_EQ(picture_text(told, s, 20, 0, 1),
              "Non, il y en a " + std::to_string(seen.count) + ".  Espace: suite")
        << "the module expects the count the picture shows, question " << q;
    EXPECT_EQ(double_size_text(told, s, 19, 30, 2, 0), "0") << "the answer in double size";
    EXPECT_EQ(figures_in(told, s, 2, 17).count, seen.count) << "the figures stay";
  }
  EXPECT_GE(std::set<int>(counts.begin(), counts.end()).size(), 3u) << "counts at random";
  const pc::Picture score = disk_.shot("score.png");
  EXPECT_EQ(double_size_text(score, s, 10, 12, 8, 0), "0 sur 10");
  EXPECT_EQ(picture_text(score, s, 13, 0, 7), "Continue, tu vas progresser !");
  EXPECT_EQ(picture_text(score, s, 20, 0, 1), "Espace: rejouer   Esc: fin");
  EXPECT_EQ(picture_text(disk_.shot("again.png"), s, 1, 0, 1), status(1, 0)) << "a new game";
  // A low C for each wrong answer, and no tune for the score.
  const std::vector<LoggedSound> wrong = disk_.notes();
  ASSERT_EQ(wrong.size(), size_t(kQuestions)) << disk_.read("sound.log");
  for (const LoggedSound& n : wrong) {
    EXPECT_EQ(n.hz, heard(131));
    EXPECT_NEAR(n.ms, 250.0, 0.5);
  }

  constexpr int kOneOff = 3;
  std::string play = to_counting() + "key Space\nsync\n";
  std::vector<int> answers;
  for (int q = 1; q <= kQuestions; ++q) {
    const int n = counts[size_t(q - 1)];
    const int answer = q == kOneOff ? n % 20 + 1 : n;
    answers.push_back(answer);
    play += "shot " + name("a", q) + "\n";
    if (q % 2 == 1) {
      play += type(answer) + "sync\nshot " + name("t", q) + "\nkey Enter\nsync\n";
    } else {
      play += point_at(answer);
    }
    play += "shot " + name("r", q) + "\nkey Space\nsync\n";
  }
  play += "shot score.png\nkey Esc\n";
  ASSERT_EQ(disk_.run(GetParam(), play), 0) << disk_.read("stderr");

  int points = 0;
  for (int q = 1; q <= kQuestions; ++q) {
    const int n = counts[size_t(q - 1)], answer = answers[size_t(q - 1)];
    const pc::Picture asked = disk_.shot(name("a", q));
    ASSERT_EQ(figures_in(asked, s, 2, 18).count, n) << "the same figures as before, question " << q;
    const pc::Picture told = disk_.shot(name("r", q));
    points += answer == n;
    EXPECT_EQ(picture_text(told, s, 1, 0, 1), status(q, points));
    EXPECT_EQ(picture_text(told, s, 20, 0, 1),
              (answer == n ? "Bravo ! Il y en a " : "Non, il y en a ") + std::to_string(n) +
                  ".  Espace: suite")
        << "question " << q;
    EXPECT_EQ(double_size_text(told, s, 19, 30, 2, 0), std::to_string(answer));
    if (q % 2 == 1) {
      EXPECT_EQ(double_size_text(disk_.shot(name("t", q)), s, 19, 30, 2, 0), std::to_string(answer))
          << "typed, before Enter";
    }
    // The number answered is inverted in its row while the answer shows.
    EXPECT_EQ(lit_in_slot(told, s, answer), 4 * 64 - lit_in_slot(asked, s, answer))
        << "question " << q;
  }
  const pc::Picture good = disk_.shot("score.png");
  EXPECT_EQ(double_size_text(good, s, 10, 12, 8, 0), "9 sur 10");
  EXPECT_EQ(picture_text(good, s, 13, 0, 14), "Tr?s bien !");
  // A high G for each right answer, the low C for the wrong one; then the
  // tune of a good score: G, E, G and the C above.
  std::vector<std::pair<unsigned, double>> want;
  for (int q = 1; q <= kQuestions; ++q) {
    want.push_back(q == kOneOff ? std::pair{heard(131), 250.0} : std::pair{heard(784), 125.0});
  }
  for (unsigned hz : {784u, 659u, 784u}) want.push_back({heard(hz), 83.3});
  want.push_back({heard(1047), 250.0});
  ASSERT_NO_FATAL_FAILURE(disk_.expect_notes(want));
}

INSTANTIATE_TEST_SUITE_P(Adapters, ModuleCounting,
                         ::testing::Values(host_test::kVga, host_test::kCga, host_test::kHercules),
                         test_support::CaseName());

// Two digits at most, Backspace takes the last back, Enter without a digit
// and a press of the pen off the numbers answer nothing: no note, the
// question stays; "07" is 7.
TEST(ModuleCountingKeys, TwoDigitsBackspaceAndNothingAnsweredEarly) {
  ModuleDisk disk{"counting_test", {.sound_log = true}};
  const Screen s = Screen::kEga;
  ASSERT_EQ(disk.run(host_test::kVga,
                     to_counting() +
                         "key Space\nsync\nkey 1\nkey 2\nkey 3\nsync\nshot three.png\n"
                         "key Backspace\nsync\nshot back.png\nkey Backspace\nkey Backspace\n"
                         "key Enter\nsync\nshot empty.png\nmouse 160 80\nclick left\nmouse 0 199\n"
                         "sync\nshot field.png\nkey 0\nkey 7\nkey Enter\nsync\nshot seven.png\n"
                         "key Esc\n"),
            0)
      << disk.read("stderr");
  const pc::Picture three = disk.shot("three.png");
  EXPECT_EQ(double_size_text(three, s, 19, 30, 2, 0), "12");
  EXPECT_EQ(double_size_text(disk.shot("back.png"), s, 19, 30, 2, 0), "1");
  for (const char* shot : {"empty.png", "field.png"}) {
    const pc::Picture p = disk.shot(shot);
    EXPECT_EQ(double_size_text(p, s, 19, 30, 2, 0), "") << shot;
    EXPECT_EQ(picture_text(p, s, 20, 0, 1), "Compte bien !") << shot;
    EXPECT_EQ(picture_text(p, s, 1, 0, 1), status(1, 0)) << shot;
  }
  const int n = figures_in(three, s, 2, 17).count;
  const pc::Picture seven = disk.shot("seven.png");
  EXPECT_EQ(double_size_text(seven, s, 19, 30, 2, 0), "07");
  EXPECT_EQ(picture_text(seven, s, 20, 0, 1), (n == 7 ? "Bravo ! Il y en a " : "Non, il y en a ") +
                                                  std::to_string(n) + ".  Espace: suite");
  const std::vector<LoggedSound> notes = disk.notes();
  ASSERT_EQ(notes.size(), 1u) << "the one answer's note";
  EXPECT_EQ(notes[0].hz, n == 7 ? heard(784) : heard(131));
}

// Escape ends the module wherever it waits, and kel_em with it (a run that
// kept waiting would end with status 6 at its timeout).
TEST(ModuleCountingEscape, EndsItWhereverItWaits) {
  std::string ten;
  for (int q = 0; q < kQuestions; ++q) ten += "key 0\nkey Enter\nsync\nkey Space\nsync\n";
  const struct {
    const char* name;
    std::string keys;
  } cases[] = {
      {"intro", ""},
      {"question", "key Space\nsync\n"},
      {"typing", "key Space\nsync\nkey 4\nsync\n"},
      {"answer shown", "key Space\nsync\nkey 4\nkey Enter\nsync\n"},
      {"score", "key Space\nsync\n" + ten},
  };
  ModuleDisk disk{"counting_test"};
  for (const auto& c : cases) {
    ASSERT_EQ(disk.run(host_test::kVga, to_counting() + c.keys + "key Esc\n"), 0)
        << c.name << ": " << disk.read("stderr");
  }
}

// The places of the figures, for every count and many numbers at random:
// all on the field, each with a blank cell between it and every other, so
// none overlaps another or the text rows round the field.
TEST(CountingField, ScattersEveryCountApart) {
  for (uint32_t seed = 0; seed < 500; ++seed) {
    client::Random random{seed * 2654435761u};
    for (uint8_t count = 1; count <= client::kMaxFigures; ++count) {
      const client::Field f = client::scatter(random, count);
      ASSERT_EQ(f.count, count);
      for (uint8_t i = 0; i < count; ++i) {
        const client::Place a = f.places[i];
        ASSERT_GE(a.column, 1) << int(seed);
        ASSERT_LE(a.column + 1, 38);
        ASSERT_GE(a.row, 3);
        ASSERT_LE(a.row + 1, 16);
        for (uint8_t j = 0; j < i; ++j) {
          const client::Place b = f.places[j];
          ASSERT_TRUE(std::abs(a.column - b.column) >= 3 || std::abs(a.row - b.row) >= 3)
              << "seed " << seed << ", " << int(count) << " figures: " << int(i) << " and "
              << int(j);
        }
      }
    }
  }
}

}  // namespace
}  // namespace client_test
