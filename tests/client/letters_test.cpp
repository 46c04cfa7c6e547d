// Letters and accents ("Drulo. cravis", KASTOL.ZUK), run as a child meets
// it: kel_em with the catalogue, which hands over to the module. Twice
// from the same start, so with the same twenty words: the first run types
// a wrong letter for each, and reads the words and their hidden letters
// from the pictures; the second types the right ones, with the keyboard's
// accented letters and with ACC and an accent, and finds each word drawn
// large, pixel for pixel the font's glyphs four times over. The notes and
// the tune of a good score come from the sound log.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "host/screen/text/fonts.h"
#include "module_disk.h"
#include "tests/support/case_name.h"
#include "tests/support/catalogue_keys.h"
#include "tests/support/modules.h"
#include "tests/support/picture_text.h"
#include "tests/support/program_build.h"
#include "tests/support/screen_rig.h"
#include "tests/support/sound_log.h"

namespace client_test {
namespace {

using host_test::PrintTo;

constexpr int kRounds = 20;
// The word in double size: its tops on row 4, 2 columns a letter, centred.
constexpr int kWordTop = 4;
// The large word: 4 x 4 cells a letter from row 9, centred.
constexpr int kBigTop = 9;
constexpr int kStatusRow = 2;
constexpr int kMessageRow = 17;
// A letter no word of the game hides.
constexpr const char* kWrongLetter = "x";

// The catalogue and the module; every run keeps its notes.
class LettersDisk : public ModuleDisk {
 public:
  LettersDisk()
      : ModuleDisk("letters_test", "letters", {.timeout_seconds = 60, .sound_log = true}) {}
};

// The catalogue's keys to the entry, Enter, and Space past the rules.
std::string to_the_first_word() {
  return "sync\n" + catalogue_keys("KASTOL.ZUK") + "key Enter\nsync\nkey Space\nsync\n";
}

// A shot's file name: the prefix, the round's number, ".png".
std::string shot_name(const char* prefix, int i) {
  std::string name(prefix);
  name.append(std::to_string(i));
  name.append(".png");
  return name;
}

// Glyph line `line` (0 the top) of font code `code`.
uint8_t font_line(int code, int line) {
  return host::kInitialFont[code * host::kGlyphBytes + 7 - line];
}

// A cell of the double-size word: a code of the font, the box, or nothing
// known.
constexpr int kBox = -1;
constexpr int kUnknown = -2;
constexpr int kBlank = 0x20;

int read_double_cell(const pc::Picture& p, Screen s, int column, uint32_t* colour) {
  uint8_t lines[8] = {};
  for (int line = 0; line < 8; ++line) {
    for (int x = 0; x < 8; ++x) {
      const uint32_t rgb = pixel(p, s, column * 8 + 2 * x, kWordTop * 8 + 2 * line);
      if (rgb != 0) {
        lines[line] = uint8_t(lines[line] | 0x80 >> x);
        if (colour != nullptr) *colour = rgb;
      }
    }
  }
  const uint8_t box[8] = {0xFF, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0xFF};
  if (std::equal(lines, lines + 8, box)) return kBox;
  for (int code = 0x11; code < 0x80; ++code) {
    bool same = true;
    for (int line = 0; line < 8 && same; ++line) same = font_line(code, line) == lines[line];
    if (same) return code;
  }
  return kUnknown;
}

// The double-size word as the picture shows it: a letter's code, or kBox;
// empty when no centred word of 1 to 8 letters is there.
std::vector<int> read_word(const pc::Picture& p, Screen s) {
  for (int n = 1; n <= 8; ++n) {
    const int first = 20 - n;
    std::vector<int> word;
    bool letters = true;
    for (int i = 0; i < n && letters; ++i) {
      const int c = read_double_cell(p, s, first + 2 * i, nullptr);
      letters = c == kBox || (c > kBlank && c < 0x7F) || (c >= 0x11 && c <= 0x1F);
      word.push_back(c);
    }
    if (letters && first + 2 * n < 40 && read_double_cell(p, s, first + 2 * n, nullptr) == kBlank &&
        read_double_cell(p, s, first - 2, nullptr) == kBlank) {
      return word;
    }
  }
  return {};
}

// The accented letters of the font, as a script types them and as ACC and
// an accent do.
struct Accented {
  int code;
  const char* utf8;
  const char* mark;  // the key of the accent's mark after ACC
  char accent;       // its MO5 accent letter, the other key after ACC
  char base;
};
constexpr Accented kAccented[] = {
    {0x11, "ö", "\"", 'H', 'o'}, {0x12, "ä", "\"", 'H', 'a'}, {0x13, "à", "`", 'A', 'a'},
    {0x14, "â", "^", 'C', 'a'},  {0x15, "ç", ",", 'K', 'c'},  {0x16, "è", "`", 'A', 'e'},
    {0x17, "é", "'", 'B', 'e'},  {0x18, "ê", "^", 'C', 'e'},  {0x19, "ë", "\"", 'H', 'e'},
    {0x1A, "î", "^", 'C', 'i'},  {0x1B, "ï", "\"", 'H', 'i'}, {0x1C, "ô", "^", 'C', 'o'},
    {0x1D, "ù", "`", 'A', 'u'},  {0x1E, "û", "^", 'C', 'u'},  {0x1F, "ü", "\"", 'H', 'u'},
};
const Accented* accented(int code) {
  for (const Accented& a : kAccented) {
    if (a.code == code) return &a;
  }
  return nullptr;
}

// A letter as the message row reads it: the accented ones as '?'.
char as_read(int code) {
  return accented(code) != nullptr ? '?' : char(code);
}

std::string status(int word, int points) {
  return "Mot " + std::to_string(word) + " sur 20   Points: " + std::to_string(points);
}

// The large word: each pixel of each letter's glyph a square of 4 x 4
// pixels, in colour 3 where the glyph is set and black elsewhere; the
// number of pixels that are not so.
int big_word_faults(const pc::Picture& p, Screen s, const std::vector<int>& word) {
  const int n = int(word.size());
  const int x0 = (20 - 2 * n) * 8, y0 = kBigTop * 8;
  int faults = 0;
  for (int i = 0; i < n; ++i) {
    for (int line = 0; line < 8; ++line) {
      for (int bit = 0; bit < 8; ++bit) {
        const bool set = (font_line(word[i], line) & 0x80 >> bit) != 0;
        for (int dy = 0; dy < 4; ++dy) {
          for (int dx = 0; dx < 4; ++dx) {
            const uint32_t rgb = pixel(p, s, x0 + 32 * i + 4 * bit + dx, y0 + 4 * line + dy);
            faults += rgb != (set ? ink(s, 3) : 0u);
          }
        }
      }
    }
  }
  return faults;
}

int lit_in_big_rows(const pc::Picture& p, Screen s) {
  int lit = 0;
  for (int y = kBigTop * 8; y < (kBigTop + 4) * 8; ++y) {
    for (int x = 0; x < 320; ++x) lit += pixel(p, s, x, y) != 0;
  }
  return lit;
}

struct Round {
  std::vector<int> word;  // the whole word
  int hidden;             // the place of the hidden letter
};

class OnAdapters : public ::testing::TestWithParam<AdapterSetup> {
 protected:
  // The first run: a wrong letter for every word; each word as the
  // picture shows it before (with its box) and after (with the right
  // letter in red).
  std::vector<Round> look() {
    const Screen s = GetParam().screen;
    std::string script = to_the_first_word();
    for (int i = 0; i < kRounds; ++i) {
      script += "shot a" + std::to_string(i) + ".png\ntype " + kWrongLetter + "\nsync\nshot b" +
                std::to_string(i) + ".png\nkey Space\nsync\n";
    }
    script += "shot score.png\nkey Esc\n";
    EXPECT_EQ(disk_.run(GetParam(), script), 0) << disk_.read("stderr");
    std::vector<Round> rounds;
    for (int i = 0; i < kRounds; ++i) {
      const pc::Picture a = disk_.shot(shot_name("a", i));
      const pc::Picture b = disk_.shot(shot_name("b", i));
      const std::vector<int> boxed = read_word(a, s);
      const std::vector<int> word = read_word(b, s);
      EXPECT_EQ(host_test::picture_text(a, s, kStatusRow, 0, 1), status(i + 1, 0)) << i;
      EXPECT_EQ(host_test::picture_text(b, s, kStatusRow, 0, 1), status(i + 1, 0)) << i;
      EXPECT_FALSE(word.empty()) << "word " << i;
      if (word.empty() || boxed.size() != word.size()) {
        ADD_FAILURE() << "word " << i << " read as " << boxed.size() << " and " << word.size();
        continue;
      }
      Round r{word, -1};
      for (size_t j = 0; j < word.size(); ++j) {
        EXPECT_NE(word[j], kBox) << "word " << i;
        if (boxed[j] == kBox) {
          EXPECT_EQ(r.hidden, -1) << "one box in word " << i;
          r.hidden = int(j);
        } else {
          EXPECT_EQ(boxed[j], word[j]) << "word " << i << " letter " << j;
        }
      }
      if (r.hidden < 0) {
        ADD_FAILURE() << "no box in word " << i;
        continue;
      }
      EXPECT_NE(word[r.hidden], kWrongLetter[0]) << "the letter typed must be wrong";
      // The right letter in the box's place, in red.
      uint32_t colour = 0;
      read_double_cell(b, s, 20 - int(word.size()) + 2 * r.hidden, &colour);
      EXPECT_EQ(colour, ink(s, 1)) << "word " << i;
      EXPECT_EQ(host_test::picture_text(b, s, kMessageRow, 0, 1),
                std::string("Non, la lettre est ") + as_read(word[r.hidden]) + ".")
          << i;
      EXPECT_EQ(lit_in_big_rows(b, s), 0) << "no large word for a wrong letter, word " << i;
      rounds.push_back(r);
    }
    const pc::Picture score = disk_.shot("score.png");
    EXPECT_EQ(host_test::picture_text(score, s, 7, 0, 1), "Score: 0 sur 20");
    EXPECT_EQ(host_test::picture_text(score, s, 9, 0, 1), "Courage, recommencez !");
    // A low C for each, and no tune.
    const std::vector<LoggedSound> notes = disk_.notes();
    EXPECT_EQ(notes.size(), size_t(kRounds)) << disk_.read("sound.log");
    for (const LoggedSound& n : notes) {
      EXPECT_EQ(n.hz, heard(131));
      EXPECT_NEAR(n.ms, 250.0, 0.5);
    }
    return rounds;
  }

  LettersDisk disk_;
};

// The word in the second run typed wrong on purpose: 19 of 20 is still a
// good score.
constexpr int kMissedRound = 10;

TEST_P(OnAdapters, TwentyWordsTypedWrongThenRight) {
  const Screen s = GetParam().screen;
  const std::vector<Round> rounds = look();
  ASSERT_EQ(rounds.size(), size_t(kRounds));

  std::string script = to_the_first_word();
  std::vector<std::string> typed_as;
  int by_mark = -1, by_accent_letter = -1;
  for (int i = 0; i < kRounds; ++i) {
    const int code = rounds[i].word[rounds[i].hidden];
    const Accented* a = accented(code);
    std::string keys;
    if (i == kMissedRound) {
      keys = std::string("type ") + kWrongLetter + "\n";
    } else if (a != nullptr && by_mark < 0) {
      // ACC, the accent's mark, the letter: what a keyboard without the
      // accented letter types.
      by_mark = i;
      keys = std::string("key End\nkey ") + a->mark + "\nkey " + a->base + "\n";
    } else if (a != nullptr && by_accent_letter < 0) {
      by_accent_letter = i;
      keys = std::string("key End\nkey ") + a->accent + "\nkey " + a->base + "\n";
    } else {
      keys = std::string("type ") + (a != nullptr ? a->utf8 : std::string(1, char(code))) + "\n";
      typed_as.push_back(a != nullptr ? a->utf8 : "");
    }
    script += keys + "sync\nshot c" + std::to_string(i) + ".png\nkey Space\nsync\n";
  }
  script += "shot score.png\nkey Esc\n";
  ASSERT_GE(by_accent_letter, 0) << "accented letters among the words";
  // The keyboard's own é and ç, typed at least once each.
  for (const char* letter : {"é", "ç"}) {
    EXPECT_NE(std::find(typed_as.begin(), typed_as.end(), letter), typed_as.end()) << letter;
  }
  ASSERT_EQ(disk_.run(GetParam(), script), 0) << disk_.read("stderr");

  int points = 0;
  for (int i = 0; i < kRounds; ++i) {
    const pc::Picture c = disk_.shot(shot_name("c", i));
    const Round& r = rounds[i];
    EXPECT_EQ(read_word(c, s), r.word) << "word " << i;
    uint32_t colour = 0;
    read_double_cell(c, s, 20 - int(r.word.size()) + 2 * r.hidden, &colour);
    if (i == kMissedRound) {
      EXPECT_EQ(colour, ink(s, 1)) << "word " << i;
      EXPECT_EQ(lit_in_big_rows(c, s), 0) << "word " << i;
    } else {
      ++points;
      EXPECT_EQ(colour, ink(s, 2)) << "word " << i;
      EXPECT_EQ(host_test::picture_text(c, s, kMessageRow, 0, 1), "Bravo !") << i;
      EXPECT_EQ(big_word_faults(c, s, r.word), 0) << "the large word " << i;
      EXPECT_GT(lit_in_big_rows(c, s), 0);
    }
    EXPECT_EQ(host_test::picture_text(c, s, kStatusRow, 0, 1), status(i + 1, points)) << i;
  }
  const pc::Picture score = disk_.shot("score.png");
  EXPECT_EQ(host_test::picture_text(score, s, 7, 0, 1), "Score: 19 sur 20");
  EXPECT_EQ(host_test::picture_text(score, s, 9, 0, 1), "Tr?s bien !");

  // A short high G for each right letter, the low C for the one missed,
  // then the tune of a good score: C, E, G, the C above, G, that C held.
  std::vector<std::pair<unsigned, double>> want;
  for (int i = 0; i < kRounds; ++i) {
    want.push_back(i == kMissedRound ? std::pair{heard(131), 250.0} : std::pair{heard(784), 125.0});
  }
  for (const auto& note : std::vector<std::pair<unsigned, double>>{{heard(523), 83},
                                                                   {heard(659), 83},
                                                                   {heard(784), 83},
                                                                   {heard(1047), 166},
                                                                   {heard(784), 83},
                                                                   {heard(1047), 250}}) {
    want.push_back(note);
  }
  ASSERT_NO_FATAL_FAILURE(disk_.expect_notes(want));
}

INSTANTIATE_TEST_SUITE_P(ModuleLetters, OnAdapters,
                         ::testing::Values(host_test::kVga, host_test::kCga, host_test::kHercules),
                         test_support::CaseName());

// Keys that make no letter: an accent key after ACC that is none, an
// accent on a letter that has no such glyph, ACC given up with the left
// arrow, digits; none is an answer, no note sounds, and the word waits.
TEST(ModuleLettersKeys, WhatIsNoLetterIsNoAnswer) {
  LettersDisk disk;
  const Screen s = Screen::kEga;
  struct Case {
    const char* keys;
    const char* said;  // the message row after them
  };
  const Case cases[] = {
      {"key End\n", "Quel accent ?  '  ?  ?  \"  ,"},
      {"key End\nkey '\n", "Accent aigu: quelle lettre ?"},
      {"key End\nkey x\n", "Pas de lettre avec cet accent."},
      {"key End\nkey ,\nkey e\n", "Pas de lettre avec cet accent."},
      {"key End\nkey ^\nkey c\n", "Pas de lettre avec cet accent."},
      {"key End\nkey ^\nkey Left\n", ""},
      {"key End\nkey Left\nkey 1\nkey Space\n", ""},
  };
  std::string script = to_the_first_word() + "shot first.png\n";
  for (size_t i = 0; i < std::size(cases); ++i) {
    script += std::string(cases[i].keys) + "sync\nshot k" + std::to_string(i) + ".png\n";
  }
  ASSERT_EQ(disk.run(host_test::kVga, script + "key Esc\n"), 0) << disk.read("stderr");
  const std::vector<int> word = read_word(disk.shot("first.png"), s);
  ASSERT_FALSE(word.empty());
  for (size_t i = 0; i < std::size(cases); ++i) {
    const pc::Picture k = disk.shot(shot_name("k", i));
    EXPECT_EQ(host_test::picture_text(k, s, kMessageRow, 0, 1), cases[i].said) << cases[i].keys;
    EXPECT_EQ(read_word(k, s), word) << "the box still there after " << cases[i].keys;
    EXPECT_EQ(host_test::picture_text(k, s, kStatusRow, 0, 1), status(1, 0)) << cases[i].keys;
  }
  EXPECT_TRUE(disk.notes().empty()) << disk.read("sound.log");
}

}  // namespace
}  // namespace client_test
