// Golépades (GOLEPADE.ZUK), run as a child meets it: kel_em with the
// catalogue, which hands over to the entry "Golépades"; the script reads
// the model from the picture while it is shown, paints the copy with the
// pen or the keys, and the result is checked in the pictures (the cells of
// the copy that differ inverted, the others as the model shows them) and
// in the sound log (the tune of a right copy, the low note of a wrong one),
// on VGA, CGA and Hercules. The cells' looks are learnt from the palette's
// swatches in the same picture, so a cell is known by all of its pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kel_em_run.h"
#include "module_disk.h"
#include "tests/support/case_name.h"
#include "tests/support/catalogue_keys.h"
#include "tests/support/modules.h"
#include "tests/support/picture_text.h"
#include "tests/support/screen_rig.h"
#include "tests/support/sound_log.h"

namespace client_test {
namespace {

using host_test::AdapterSetup;
using host_test::PrintTo;
using host_test::Screen;
using test_support::heard;
using test_support::LoggedSound;
using test_support::notes_heard;

// The rounds: the side of the grid and how many of its cells are coloured.
constexpr int kRoundSides[] = {4, 4, 5, 5, 6, 6};
constexpr int kRoundColoured[] = {5, 6, 7, 8, 9, 10};

// Looks: 0 the empty cell, 1..6 the colours, each picked by its digit.
constexpr int kLooks = 7;
constexpr int kEmpty = 0;

struct Place {
  int column, row;  // the top left text cell of a 2 x 2 cell
};

// Each grid centred in its half of the screen, on the rows of the largest.
Place cell_place(int side, bool copy, int i) {
  return {(copy ? 30 : 10) - side + 2 * (i % side), 10 - side + 2 * (i / side)};
}
Place swatch(int look) {
  return {look == kEmpty ? 26 : 2 + 4 * (look - 1), 18};
}
constexpr int kDigitRow = 20;
constexpr int kMessageRow = 22;

bool lit(const pc::Picture& p, Screen s, int x, int y) {
  return host_test::mo5_pixel(p, s, x, y) != 0;
}

std::vector<uint32_t> cell_pixels(const pc::Picture& p, Screen s, Place c) {
  std::vector<uint32_t> pixels;
  for (int y = c.row * 8; y < c.row * 8 + 16; ++y) {
    for (int x = c.column * 8; x < c.column * 8 + 16; ++x) {
      pixels.push_back(host_test::mo5_pixel(p, s, x, y));
    }
  }
  return pixels;
}

// The look whose swatch the cell shows pixel for pixel, or -1.
int look_of(const pc::Picture& p, Screen s, Place c) {
  const std::vector<uint32_t> pixels = cell_pixels(p, s, c);
  for (int look = 0; look < kLooks; ++look) {
    if (pixels == cell_pixels(p, s, swatch(look))) return look;
  }
  return -1;
}

// Whether the cell shows the look's swatch with every pixel inverted.
bool inverted(const pc::Picture& p, Screen s, Place c, int look) {
  const Place w = swatch(look);
  for (int dy = 0; dy < 16; ++dy) {
    for (int dx = 0; dx < 16; ++dx) {
      if (lit(p, s, c.column * 8 + dx, c.row * 8 + dy) ==
          lit(p, s, w.column * 8 + dx, w.row * 8 + dy)) {
        return false;
      }
    }
  }
  return true;
}

std::vector<int> grid_looks(const pc::Picture& p, Screen s, int side, bool copy) {
  std::vector<int> looks;
  for (int i = 0; i < side * side; ++i) looks.push_back(look_of(p, s, cell_place(side, copy, i)));
  return looks;
}

// Lit pixels of the two cells of a look's digit: many when it is the
// chosen one, in inverse video.
int digit_lit(const pc::Picture& p, Screen s, int look) {
  int n = 0;
  const int column = swatch(look).column;
  for (int y = kDigitRow * 8; y < kDigitRow * 8 + 8; ++y) {
    for (int x = column * 8; x < column * 8 + 16; ++x) n += lit(p, s, x, y);
  }
  return n;
}

int chosen_look(const pc::Picture& p, Screen s) {
  int chosen = -1;
  for (int look = 0; look < kLooks; ++look) {
    if (digit_lit(p, s, look) > 64) {
      if (chosen >= 0) return -2;  // two marked
      chosen = look;
    }
  }
  return chosen;
}

std::string message(const pc::Picture& p, Screen s, int row = kMessageRow) {
  return host_test::picture_text(p, s, row, 0, 1);
}

// The disk, each run with its sound log.
class PatternsDisk : public ModuleDisk {
 public:
  PatternsDisk() : ModuleDisk("patterns_test") {}
  int play(const AdapterSetup& setup, const std::string& script,
           std::vector<std::string> environment = {}) const {
    environment.push_back("KEL_EM_SOUND_LOG=" + (dir() / "sound.log").string());
    return run(setup, script, environment);
  }
  std::vector<LoggedSound> notes() const { return notes_heard(read("sound.log")); }
};

// From the catalogue's first entry to Golépades, Enter, and the module's
// first picture, which waits for Space.
std::string to_patterns() {
  std::string script = "sync\n";
  for (const auto& k : test_support::keys_to_entry(test_support::first_entry_of("GOLEPADE.ZUK"))) {
    script += std::string("key ") + k.script_name + "\n";
  }
  return script + "key Enter\nsync\n";
}
// Past the first picture to the first model, shown and shot.
std::string to_first_model() {
  return to_patterns() + "key Space\nsync\nshot shown.png\n";
}

// A press of the pen's tip at the middle of a cell, then the pen off the
// grids and the palette.
std::string click_at(int x, int y) {
  return "mouse " + std::to_string(x) + " " + std::to_string(y) +
         "\nclick left\nmouse 0 199\nsync\n";
}
std::string click(Place c) {
  return click_at(c.column * 8 + 8, c.row * 8 + 8);
}
const std::string kClickFinish = click_at(33 * 8 + 4, 18 * 8 + 4);

// The pen paints `looks` on the copy: each look's swatch, then its cells.
std::string pen_paints(const std::vector<int>& looks, int side) {
  std::string script;
  for (int look = 0; look < kLooks; ++look) {
    std::string cells;
    for (size_t i = 0; i < looks.size(); ++i) {
      if (looks[i] == look) cells += click(cell_place(side, true, int(i)));
    }
    if (!cells.empty()) script += click(swatch(look)) + cells;
  }
  return script;
}

// The keys paint `looks` on the copy from its first cell: a digit and Space
// where a look goes, Right along a row (which wraps back to the row's
// first cell at its end), then Down.
std::string keys_paint(const std::vector<int>& looks, int side) {
  std::string script;
  for (int i = 0; i < side * side; ++i) {
    if (looks[size_t(i)] != kEmpty) {
      script += "key " + std::to_string(looks[size_t(i)]) + "\nkey Space\n";
    }
    script += "key Right\n";
    if (i % side == side - 1) script += "key Down\n";
  }
  return script;
}

class ModulePatterns : public ::testing::TestWithParam<AdapterSetup> {
 protected:
  // The first model, read from its picture in a run of its own; the next
  // run, from the same start, is dealt the same (the clock is the
  // machine's, and the runs alike up to there).
  std::vector<int> first_model() {
    const Screen s = GetParam().screen;
    EXPECT_EQ(disk_.play(GetParam(), to_first_model() + "key Esc\n"), 0) << disk_.read("stderr");
    const pc::Picture shown = disk_.shot("shown.png");
    model_ = grid_looks(shown, s, 4, false);
    return model_;
  }
  void expect_same_model(const pc::Picture& shown) {
    EXPECT_EQ(grid_looks(shown, GetParam().screen, 4, false), model_) << "dealt alike";
  }

  PatternsDisk disk_;
  std::vector<int> model_;
};

// The swatches: the six colours and the empty cell, no two alike on any
// card (Hercules shows no colour: the textures tell them apart), each
// colour in its own MO5 colour on VGA; the first model shows 5 coloured
// cells of the first 3 looks, the copy's 16 cells are empty.
TEST_P(ModulePatterns, TheModelShowsLooksThatEveryCardTellsApart) {
  const Screen s = GetParam().screen;
  const std::vector<int> model = first_model();
  const pc::Picture shown = disk_.shot("shown.png");
  for (int a = 0; a < kLooks; ++a) {
    for (int b = a + 1; b < kLooks; ++b) {
      EXPECT_NE(cell_pixels(shown, s, swatch(a)), cell_pixels(shown, s, swatch(b)))
          << "looks " << a << " and " << b;
    }
  }
  if (s == Screen::kEga) {
    constexpr int kColours[kLooks] = {7, 1, 2, 3, 5, 6, 15};
    for (int look = 0; look < kLooks; ++look) {
      int set = 0;
      for (uint32_t rgb : cell_pixels(shown, s, swatch(look))) {
        if (rgb != 0) {
          EXPECT_EQ(rgb, host_test::adapter_rgb(s, uint8_t(kColours[look]))) << look;
          ++set;
        }
      }
      EXPECT_GT(set, 0) << look;
    }
  }
  int coloured = 0;
  for (int look : model) {
    EXPECT_GE(look, 0) << "every cell of the model shows a look";
    EXPECT_LE(look, 3);
    coloured += look > 0;
  }
  EXPECT_EQ(coloured, kRoundColoured[0]);
  EXPECT_EQ(grid_looks(shown, s, 4, true), std::vector<int>(16, kEmpty));
  EXPECT_EQ(chosen_look(shown, s), 1) << "colour 1 chosen at the start";
  EXPECT_EQ(message(shown, s), "Regarde bien ! Encore 5 s.");
}

// The model copied with the pen (each colour's swatch, then its cells,
// then the "fini" box): no cell of the copy inverted, the model shown
// again beside it, and the tune of a right copy, nothing before it.
TEST_P(ModulePatterns, ACopyPaintedRightWithThePenPlaysTheTune) {
  const Screen s = GetParam().screen;
  const std::vector<int> model = first_model();
  ASSERT_EQ(disk_.play(GetParam(), to_first_model() + "key Space\nsync\nshot hidden.png\n" +
                                       pen_paints(model, 4) + kClickFinish + "shot result.png\n" +
                                       "key Esc\n"),
            0)
      << disk_.read("stderr");
  expect_same_model(disk_.shot("shown.png"));
  EXPECT_EQ(grid_looks(disk_.shot("hidden.png"), s, 4, false), std::vector<int>(16, kEmpty))
      << "the model hidden";
  const pc::Picture result = disk_.shot("result.png");
  EXPECT_EQ(grid_looks(result, s, 4, false), model) << "the model shown again";
  EXPECT_EQ(grid_looks(result, s, 4, true), model) << "the copy, nothing inverted";
  EXPECT_EQ(message(result, s), "Bravo ! La copie est juste.");
  EXPECT_EQ(message(result, s, 1), "Manche 1 sur 6    Justes: 1");

  // E, G, E of the note table's octave 6 halved, then the C above.
  const std::vector<std::pair<unsigned, double>> want = {
      {heard(659), 62.5}, {heard(784), 62.5}, {heard(659), 62.5}, {heard(1047), 187.5}};
  const std::vector<LoggedSound> notes = disk_.notes();
  ASSERT_EQ(notes.size(), want.size()) << disk_.read("sound.log");
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(notes[i].hz, want[i].first) << i;
    EXPECT_NEAR(notes[i].ms, want[i].second, 1.0) << i;
  }
}

// One cell wrong, three ways: a coloured cell left empty, painted in
// another colour, an empty cell painted. Exactly that cell of the copy is
// inverted (its look's pixels, every one), the others show the model's
// looks, and one low note sounds, no tune.
TEST_P(ModulePatterns, ACopyWithOneWrongCellInvertsItAndPlaysALowNote) {
  const Screen s = GetParam().screen;
  const std::vector<int> model = first_model();
  int coloured = -1, empty = -1;
  for (int i = 0; i < 16; ++i) {
    if (model[size_t(i)] > 0 && coloured < 0) coloured = i;
    if (model[size_t(i)] == kEmpty && empty < 0) empty = i;
  }
  ASSERT_GE(coloured, 0);
  ASSERT_GE(empty, 0);
  const int other_colour = model[size_t(coloured)] % 6 + 1;
  struct Case {
    const char* name;
    int cell, look;  // the wrong cell of the copy and what it shows
  };
  for (const Case& c :
       {Case{"left empty", coloured, kEmpty}, Case{"another colour", coloured, other_colour},
        Case{"painted over empty", empty, 4}}) {
    std::vector<int> copy = model;
    copy[size_t(c.cell)] = c.look;
    ASSERT_EQ(disk_.play(GetParam(), to_first_model() + "key Space\nsync\n" + pen_paints(copy, 4) +
                                         "key Enter\nsync\nshot result.png\nkey Esc\n"),
              0)
        << c.name << ": " << disk_.read("stderr");
    expect_same_model(disk_.shot("shown.png"));
    const pc::Picture result = disk_.shot("result.png");
    for (int i = 0; i < 16; ++i) {
      const Place at = cell_place(4, true, i);
      if (i == c.cell) {
        EXPECT_TRUE(inverted(result, s, at, c.look)) << c.name << ": the wrong cell inverted";
      } else {
        EXPECT_EQ(look_of(result, s, at), model[size_t(i)]) << c.name << ": cell " << i;
      }
    }
    EXPECT_EQ(grid_looks(result, s, 4, false), model) << c.name;
    EXPECT_EQ(message(result, s), "Oups ! Une case ? revoir (invers?e).") << c.name;
    EXPECT_EQ(message(result, s, 1), "Manche 1 sur 6    Justes: 0") << c.name;
    const std::vector<LoggedSound> notes = disk_.notes();
    ASSERT_EQ(notes.size(), 1u) << c.name << ": " << disk_.read("sound.log");
    EXPECT_EQ(notes[0].hz, heard(196)) << c.name << ": G below middle C";
    EXPECT_NEAR(notes[0].ms, 250.0, 1.0) << c.name;
  }
}

// The colour picked by the pen on a swatch (and on its digit), by a digit
// key, and by C, the next one round the palette (6, then the eraser 0, then
// 1): the digit of the chosen one alone in inverse video, and the cell
// painted after each pick shows its look; the eraser empties a cell painted
// before.
TEST_P(ModulePatterns, PicksAColourByPenAndByKey) {
  const Screen s = GetParam().screen;
  struct Step {
    std::string pick;
    int chosen;
    int cell;  // of the copy, painted after the pick
  };
  const Step steps[] = {
      {click(swatch(4)), 4, 0},     {click_at(swatch(2).column * 8 + 4, kDigitRow * 8 + 4), 2, 1},
      {"key 5\nsync\n", 5, 2},      {"key c\nsync\n", 6, 3},
      {"key C\nsync\n", kEmpty, 0}, {"key c\nsync\n", 1, 4},
      {"key 3\nsync\n", 3, 5},
  };
  std::string script = to_first_model() + "key Space\nsync\n";
  for (size_t i = 0; i < std::size(steps); ++i) {
    script += steps[i].pick + click(cell_place(4, true, steps[i].cell)) + "shot pick" +
              std::to_string(i) + ".png\n";
  }
  ASSERT_EQ(disk_.play(GetParam(), script + "key Esc\n"), 0) << disk_.read("stderr");
  for (size_t i = 0; i < std::size(steps); ++i) {
    const pc::Picture p = disk_.shot("pick" + std::to_string(i) + ".png");
    EXPECT_EQ(chosen_look(p, s), steps[i].chosen) << "step " << i;
    // The cursor's ring, where the pen painted, is the one thing of the
    // cell that is not its look: the cell is read with the cursor moved on
    // in the next picture, and the last one's not at all.
    if (i + 1 < std::size(steps)) {
      const pc::Picture next = disk_.shot("pick" + std::to_string(i + 1) + ".png");
      if (steps[i + 1].cell != steps[i].cell) {
        EXPECT_EQ(look_of(next, s, cell_place(4, true, steps[i].cell)), steps[i].chosen)
            << "step " << i;
      }
    }
  }
}

// Without a mouse driver the keys do it all: the arrows move the cursor (a
// ring round the cell, which the result takes away), a digit picks, Space
// paints, Enter checks. A right copy so, and its tune.
TEST_P(ModulePatterns, ACopyPaintedRightWithTheKeys) {
  const Screen s = GetParam().screen;
  EXPECT_EQ(disk_.play(GetParam(), to_first_model() + "key Esc\n", {"KEL_EM_MOUSE=off"}), 0);
  const std::vector<int> model = grid_looks(disk_.shot("shown.png"), s, 4, false);
  ASSERT_EQ(disk_.play(GetParam(),
                       to_first_model() + "key Space\nsync\nshot start.png\nkey Down\nkey Right\n" +
                           "sync\nshot moved.png\nkey Up\nkey Left\n" + keys_paint(model, 4) +
                           "key Enter\nsync\nshot result.png\nkey Esc\n",
                       {"KEL_EM_MOUSE=off"}),
            0)
      << disk_.read("stderr");
  // The cursor: the ring of the copy's first cell inverted, then of the
  // cell below right of it; no longer an empty cell's look either way.
  const pc::Picture start = disk_.shot("start.png"), moved = disk_.shot("moved.png");
  const Place first = cell_place(4, true, 0), next = cell_place(4, true, 5);
  struct Ring {
    const pc::Picture* picture;
    Place at;
    bool ringed;
  };
  for (const Ring& r : {Ring{&start, first, true}, Ring{&start, next, false},
                        Ring{&moved, first, false}, Ring{&moved, next, true}}) {
    EXPECT_EQ(lit(*r.picture, s, r.at.column * 8, r.at.row * 8), r.ringed);
    EXPECT_EQ(lit(*r.picture, s, r.at.column * 8 + 15, r.at.row * 8 + 9), r.ringed);
    EXPECT_EQ(look_of(*r.picture, s, r.at), r.ringed ? -1 : kEmpty);
  }
  const pc::Picture result = disk_.shot("result.png");
  EXPECT_EQ(grid_looks(result, s, 4, true), model);
  EXPECT_EQ(message(result, s), "Bravo ! La copie est juste.");
  const std::vector<LoggedSound> notes = disk_.notes();
  ASSERT_EQ(notes.size(), 4u) << disk_.read("sound.log");
  EXPECT_EQ(notes[3].hz, heard(1047));
}

INSTANTIATE_TEST_SUITE_P(ModuleAdapters, ModulePatterns,
                         ::testing::Values(host_test::kVga, host_test::kCga, host_test::kHercules),
                         test_support::CaseName());

// Six rounds, each copy left empty and checked at once: the grid grows
// 4, 4, 5, 5, 6, 6 cells a side, with 5 to 10 coloured cells, each wrong
// cell of the copy inverted; the end says no copy was right.
TEST(ModulePatternsRounds, GrowAndEndWithTheScore) {
  PatternsDisk disk;
  std::string script = to_patterns();
  for (int r = 0; r < 6; ++r) {
    const std::string n = std::to_string(r);
    script += "key Space\nsync\nshot shown" + n + ".png\nkey Space\nsync\nkey Enter\nsync\n" +
              "shot checked" + n + ".png\n";
  }
  ASSERT_EQ(disk.play(host_test::kVga, script + "key Esc\n"), 0) << disk.read("stderr");
  const Screen s = Screen::kEga;
  for (int r = 0; r < 6; ++r) {
    const int side = kRoundSides[r];
    const pc::Picture shown = disk.shot("shown" + std::to_string(r) + ".png");
    const pc::Picture checked = disk.shot("checked" + std::to_string(r) + ".png");
    const std::vector<int> model = grid_looks(shown, s, side, false);
    int coloured = 0;
    for (int i = 0; i < side * side; ++i) {
      ASSERT_GE(model[size_t(i)], 0) << "round " << r << " cell " << i;
      coloured += model[size_t(i)] != kEmpty;
      const Place at = cell_place(side, true, i);
      if (model[size_t(i)] == kEmpty) {
        EXPECT_EQ(look_of(checked, s, at), kEmpty) << "round " << r << " cell " << i;
      } else {
        EXPECT_TRUE(inverted(checked, s, at, kEmpty)) << "round " << r << " cell " << i;
      }
    }
    EXPECT_EQ(coloured, kRoundColoured[r]) << "round " << r;
    // The frame 2 pixels round the grid, left and right; nothing where a
    // grid a cell larger would have it.
    const Place corner = cell_place(side, false, 0);
    const int left = corner.column * 8, middle = corner.row * 8 + 8 * side;
    EXPECT_TRUE(lit(shown, s, left - 2, middle)) << "round " << r;
    EXPECT_TRUE(lit(shown, s, left + 16 * side + 1, middle)) << "round " << r;
    EXPECT_FALSE(lit(shown, s, left - 18, middle)) << "round " << r;
    EXPECT_FALSE(lit(shown, s, left + 16 * side + 17, middle)) << "round " << r;
    EXPECT_EQ(message(checked, s, 1), "Manche " + std::to_string(r + 1) + " sur 6    Justes: 0");
    // The last check is where the score shows, with no round after it.
    EXPECT_EQ(message(checked, s),
              r < 5 ? "Oups ! " + std::to_string(kRoundColoured[r]) + " cases ? revoir (invers?es)."
                    : "Fini ! Copies justes: 0 sur 6")
        << "round " << r;
  }
  const pc::Picture last = disk.shot("checked5.png");
  EXPECT_EQ(message(last, s, 23), "Espace: on rejoue. Esc: fin.");
}

// The first picture: the title, the help on the bottom row and what to do;
// the model left alone hides when its time is up, the seconds counted down
// on the message row.
TEST(ModulePatternsTime, TheModelHidesWhenItsTimeIsUp) {
  PatternsDisk disk;
  ASSERT_EQ(disk.play(host_test::kVga, to_patterns() + "shot intro.png\nkey Space\nsync\n" +
                                           "shot shown.png\nwait 2.5\nshot later.png\nwait 3\n" +
                                           "sync\nshot hidden.png\nkey Esc\n"),
            0)
      << disk.read("stderr");
  const Screen s = Screen::kEga;
  const pc::Picture intro = disk.shot("intro.png");
  EXPECT_EQ(host_test::picture_text(intro, s, 0, 0, 12), "Retiens et refais le motif");
  EXPECT_EQ(host_test::picture_text(intro, s, 24, 0), "Espace peint. 0-6, C: couleur. Esc: fin");
  EXPECT_EQ(message(intro, s), "Regarde le motif, puis refais-le.");
  EXPECT_EQ(message(intro, s, 23), "Espace ou crayon: on commence !");
  const std::vector<int> model = grid_looks(disk.shot("shown.png"), s, 4, false);
  EXPECT_NE(model, std::vector<int>(16, kEmpty));
  const pc::Picture later = disk.shot("later.png");
  EXPECT_EQ(grid_looks(later, s, 4, false), model) << "still shown after 2.5 s";
  EXPECT_EQ(message(later, s), "Regarde bien ! Encore 3 s.");
  const pc::Picture hidden = disk.shot("hidden.png");
  EXPECT_EQ(grid_looks(hidden, s, 4, false), std::vector<int>(16, kEmpty));
  EXPECT_EQ(message(hidden, s), "A toi ! Refais le motif de m?moire.");
}

// Escape ends the module, and kel_em with it, wherever the child is: the
// first picture, a model shown, a copy being painted, the wait between two
// rounds. A run that went on waiting would end with status 6.
TEST(ModulePatternsEscape, EndsWhereverItComes) {
  PatternsDisk disk;
  const std::string model = to_patterns() + "key Space\nsync\n";
  for (const std::string& keys :
       {to_patterns(), model, model + "key Space\nsync\nkey 2\nkey Space\nsync\n",
        model + "key Space\nsync\nkey Enter\nsync\n"}) {
    EXPECT_EQ(disk.play(host_test::kVga, keys + "key Esc\n"), 0) << keys << disk.read("stderr");
  }
}

}  // namespace
}  // namespace client_test
