// The disk's activity modules, run as a user meets them: kel_em with the
// catalogue, which hands over to the module of the entry a script chooses;
// the script's keys, pen moves and clicks drive the module to its main
// pictures, checked pixel by pixel on VGA, CGA and Hercules, with the
// drawing board's printed page and the music keyboard's sound log.
#include "tests/support/modules.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "kel_em_run.h"
#include "module_disk.h"
#include "tests/support/case_name.h"
#include "tests/support/catalogue_keys.h"
#include "tests/support/picture_text.h"
#include "tests/support/printout.h"
#include "tests/support/program_build.h"
#include "tests/support/screen_rig.h"
#include "tests/support/sound_log.h"

namespace client_test {
namespace {

using host_test::PrintTo;

// The catalogue's keys to each module's entry, and its Enter.
const char* const kToDrawingBoard = "sync\nkey Down\nkey Space\nkey Enter\nsync\n";  // entry 3
const char* const kToMusicKeyboard = "sync\nkey Up\nkey Enter\nsync\n";              // entry 12
const char* const kToShortNotes = "sync\nkey Up\nkey Right\nkey Enter\nsync\n";      // entry 13
const char* const kToMemoryGame = "sync\nkey Enter\nsync\n";                         // entry 0

class Modules : public ::testing::TestWithParam<AdapterSetup> {
 protected:
  ModuleDisk disk_{"modules_test"};
};

// The drawing board: a stroke of the pen draws a line in the first colour,
// a colour picked from the palette row draws a point, the C key a circle
// round it through the pen, whose colour the title row then shows (service
// 0); the A key takes the circle back from the block saved before it, and
// the I key prints the screen.
TEST_P(Modules, TheDrawingBoardDrawsTakesBackAndPrints) {
  const Screen s = GetParam().screen;
  const std::string script = std::string(kToDrawingBoard) +
                             "shot start.png\n"
                             "mouse 40 40\npress left\nwait 0.5\n"
                             "mouse 280 160\nwait 0.5\nrelease left\nwait 0.3\n"
                             // colour 2 from the palette row: column 4 + 2 x 2, row 22
                             "mouse 67 179\nclick left\nwait 0.3\n"
                             "mouse 200 60\nclick left\nwait 0.3\n"
                             "mouse 220 60\nwait 0.3\nkey c\nwait 0.5\n"
                             // The pen lifted: its pointer is gone from the pictures.
                             "wait 3\nsync\nshot drawn.png\n"
                             "key a\nsync\nshot undone.png\n"
                             "key i\nsync\nkey Esc\n";
  ASSERT_EQ(disk_.run(GetParam(), script), 0) << disk_.read("stderr");

  const pc::Picture start = disk_.shot("start.png");
  EXPECT_EQ(count_in_cells(start, s, 0, 1, 40, 21, ink(s, 3)), 0) << "the sheet starts blank";
  // The palette: colour c's swatch at column 4 + 2c.
  for (int c : {1, 2, 3, 6}) {
    EXPECT_GT(count_in_cells(start, s, 4 + 2 * c, 22, 1, 1, ink(s, c)), 30) << "swatch " << c;
  }

  const pc::Picture drawn = disk_.shot("drawn.png");
  // The line from (40, 40) to (280, 160), in colour 3: a pixel of it in
  // every column, on the straight line or next to it.
  for (int x = 40; x <= 280; ++x) {
    const int y = 40 + (x - 40) / 2;
    bool found = false;
    for (int dy = -1; dy <= 1; ++dy) found = found || pixel(drawn, s, x, y + dy) == ink(s, 3);
    EXPECT_TRUE(found) << "the line at x " << x;
  }
  EXPECT_EQ(pixel(drawn, s, 40, 40), ink(s, 3));
  EXPECT_EQ(pixel(drawn, s, 280, 160), ink(s, 3));
  // The point at (200, 60) and the circle of radius 20 round it, colour 2.
  for (const auto& [x, y] :
       std::vector<std::pair<int, int>>{{200, 60}, {220, 60}, {180, 60}, {200, 40}, {200, 80}}) {
    EXPECT_EQ(pixel(drawn, s, x, y), ink(s, 2)) << x << "," << y;
  }
  EXPECT_EQ(pixel(drawn, s, 210, 60), 0u) << "inside the circle";
  // The title row: under the pen a set point of colour 2, a full swatch at
  // column 30.
  EXPECT_EQ(count_in_cells(drawn, s, 30, 0, 1, 1, ink(s, 2)), 36);

  const pc::Picture undone = disk_.shot("undone.png");
  for (const auto& [x, y] :
       std::vector<std::pair<int, int>>{{220, 60}, {180, 60}, {200, 40}, {200, 80}}) {
    EXPECT_EQ(pixel(undone, s, x, y), 0u) << "the circle taken back at " << x << "," << y;
  }
  EXPECT_EQ(pixel(undone, s, 200, 60), ink(s, 2)) << "the point before it stays";
  EXPECT_EQ(pixel(undone, s, 160, 100), ink(s, 3)) << "and the line";

  // The page: the screen a quarter turn clockwise, a dot for each set pixel.
  host_test::SheetFile sheet;
  ASSERT_TRUE(host_test::read_sheet(disk_.dir() / "kel_em-lpt1-0001-001.png", sheet));
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{40, 40}, {160, 100}, {280, 160}}) {
    const host_test::SheetPoint d = host_test::dot_of_pixel(x, y);
    EXPECT_TRUE(sheet.ink(d.x, d.y)) << "the line's pixel " << x << "," << y;
  }
  const host_test::SheetPoint dot = host_test::dot_of_pixel(200, 60);
  EXPECT_TRUE(sheet.ink(dot.x, dot.y));
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{220, 60}, {100, 150}, {300, 20}}) {
    const host_test::SheetPoint d = host_test::dot_of_pixel(x, y);
    EXPECT_FALSE(sheet.ink(d.x, d.y)) << "nothing at " << x << "," << y;
  }
}

// The music keyboard: Q plays C of the octave of digit 3 (octave 4), its
// name in double size while it sounds and gone after; digit 5 and H play A
// of octave 6; Enter plays both again.
TEST_P(Modules, TheMusicKeyboardPlaysShowsAndPlaysBack) {
  const Screen s = GetParam().screen;
  const std::string script = std::string(kToMusicKeyboard) +
                             "shot keys.png\n"
                             "key q\nwait 0.1\nshot note.png\nsync\nshot after.png\n"
                             "key 5\nkey h\nsync\nkey Enter\nsync\nkey Esc\n";
  ASSERT_EQ(disk_.run(GetParam(), script, {disk_.sound_log_setting()}), 0) << disk_.read("stderr");
  const std::vector<LoggedSound> notes = disk_.notes();
  const std::vector<unsigned> want = {heard(262), heard(1760), heard(262), heard(1760)};
  ASSERT_EQ(notes.size(), want.size()) << disk_.read("sound.log");
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(notes[i].hz, want[i]) << i;
    EXPECT_NEAR(notes[i].ms, 250.0, 0.5) << i;
  }

  const pc::Picture keys = disk_.shot("keys.png");
  // A black key (C sharp, over the join of the first two white keys) is
  // full cells in colour 6; the white keys' outline is a line of colour 6.
  EXPECT_EQ(count_in_cells(keys, s, 9, 3, 2, 6, ink(s, 6)), 2 * 6 * 64);
  for (int y = 24; y < 104; y += 8) EXPECT_EQ(pixel(keys, s, 48, y), ink(s, 6)) << y;

  // The name "do" of the note, twice as wide and twice as tall: four
  // columns from 16 on rows 16 and 17, in colour 2, while it sounds only.
  const pc::Picture note = disk_.shot("note.png");
  for (int column = 16; column < 20; ++column) {
    for (int row = 16; row < 18; ++row) {
      EXPECT_GT(count_in_cells(note, s, column, row, 1, 1, ink(s, 2)), 0) << column << "," << row;
    }
  }
  EXPECT_EQ(count_in_cells(keys, s, 12, 16, 16, 2, ink(s, 2)), 0);
  EXPECT_EQ(count_in_cells(disk_.shot("after.png"), s, 12, 16, 16, 2, ink(s, 2)), 0);
  // The key that sounds is lit: the middle of the white key C (columns 7 and
  // 8, rows 9 and 10) inverted while it sounds, dark again after.
  EXPECT_EQ(count_in_cells(keys, s, 7, 9, 2, 2, 0), 4 * 64);
  EXPECT_EQ(count_in_cells(note, s, 7, 9, 2, 2, 0), 0) << "the key lit";
  EXPECT_EQ(count_in_cells(disk_.shot("after.png"), s, 7, 9, 2, 2, 0), 4 * 64);
}

// A key held gives one note, however often the keyboard repeats it; two
// presses give two. The QWERTY cap shown beside Q, A, plays do too, as
// does W beside Z do sharp.
TEST(ModuleKeys, TheMusicKeyboardPlaysAHeldKeyOnce) {
  ModuleDisk disk{"modules_test"};
  const struct {
    const char* keys;
    std::vector<unsigned> want;
  } cases[] = {
      {"down q\ndown q\ndown q\ndown q\nup q\n", {heard(262)}},
      {"down q\nup q\ndown q\nup q\n", {heard(262), heard(262)}},
      {"key q\nkey q\n", {heard(262), heard(262)}},
      // Held while another key comes, and again after it.
      {"down q\ndown q\nkey h\ndown q\nup q\n", {heard(262), heard(440), heard(262)}},
      {"key a\nkey w\nkey z\n", {heard(262), heard(277), heard(277)}},
  };
  for (const auto& c : cases) {
    const std::string script = std::string(kToMusicKeyboard) + c.keys + "sync\nkey Esc\n";
    ASSERT_EQ(disk.run(host_test::kVga, script, {disk.sound_log_setting()}), 0)
        << disk.read("stderr");
    EXPECT_EQ(disk.notes_hz(), c.want) << c.keys;
  }
}

// The memory game's board, 12 cards as variant 1 lays them: 4 across, 3
// down, 2 x 2 cells each, a cell apart, from column 14 and row 4.
struct Card {
  int column, row;
};
Card card(int i) {
  return {14 + 3 * (i % 4), 4 + 3 * (i / 4)};
}
constexpr int kCards = 12;
// The colour of a card's back.
constexpr int kBack = 6;

// A click on card i; then the mouse goes to the bottom left corner, so that
// the pen's pointer stays off the cards in the pictures.
std::string click(int i) {
  const Card c = card(i);
  return "mouse " + std::to_string(c.column * 8 + 8) + " " + std::to_string(c.row * 8 + 8) +
         "\nclick left\nmouse 0 199\nsync\n";
}

// The card's 16 x 16 pixels as the picture shows them.
std::vector<uint32_t> face(const pc::Picture& p, Screen s, int i) {
  std::vector<uint32_t> f;
  const Card c = card(i);
  for (int y = c.row * 8; y < c.row * 8 + 16; ++y) {
    for (int x = c.column * 8; x < c.column * 8 + 16; ++x) f.push_back(pixel(p, s, x, y));
  }
  return f;
}

bool face_down(const pc::Picture& p, Screen s, int i) {
  const Card c = card(i);
  return count_in_cells(p, s, c.column, c.row, 2, 2, ink(s, kBack)) == 256;
}

// The memory game, twice from the same start (so with the same deal): the
// first run turns the cards over two by two, which shows where each picture
// lies, and a pair of different pictures goes face down again; the second
// clicks the pairs, which stay face up, and ends the round; the next round
// starts from the board as the first did, drawn again from its block.
TEST_P(Modules, TheMemoryGameShowsPairsAndKeepsThemFaceUp) {
  const Screen s = GetParam().screen;
  std::string look = std::string(kToMemoryGame) + "shot board.png\n";
  for (int i = 0; i < kCards; i += 2) {
    look += click(i) + click(i + 1) + "shot look" + std::to_string(i) + ".png\nkey Space\nsync\n" +
            "shot after" + std::to_string(i) + ".png\n";
  }
  ASSERT_EQ(disk_.run(GetParam(), look + "key Esc\n"), 0) << disk_.read("stderr");

  const pc::Picture board = disk_.shot("board.png");
  for (int i = 0; i < kCards; ++i) EXPECT_TRUE(face_down(board, s, i)) << "card " << i;
  std::map<std::vector<uint32_t>, std::vector<int>> where;
  for (int i = 0; i < kCards; i += 2) {
    const pc::Picture p = disk_.shot("look" + std::to_string(i) + ".png");
    const pc::Picture after = disk_.shot("after" + std::to_string(i) + ".png");
    const bool pair = face(p, s, i) == face(p, s, i + 1);
    for (int j : {i, i + 1}) {
      EXPECT_FALSE(face_down(p, s, j)) << "card " << j << " turned over";
      EXPECT_GT(count_in_cells(p, s, card(j).column, card(j).row, 2, 2, 0), 0);
      where[face(p, s, j)].push_back(j);
      EXPECT_EQ(face_down(after, s, j), !pair) << "card " << j;
    }
  }
  ASSERT_EQ(where.size(), size_t(kCards / 2)) << "six pictures";
  std::string play = std::string(kToMemoryGame);
  for (const auto& [picture, cards] : where) {
    ASSERT_EQ(cards.size(), 2u) << "each picture on two cards";
    play += click(cards[0]) + click(cards[1]);
  }
  play += "shot won.png\nkey Space\nsync\nshot again.png\nkey Esc\n";
  ASSERT_EQ(disk_.run(GetParam(), play, {disk_.sound_log_setting()}), 0) << disk_.read("stderr");
  // A short E for each pair found but the last, which the tune of a game won
  // takes: C, E, G and the C above (the note table's octave 6 halved once,
  // then itself).
  std::vector<std::pair<unsigned, double>> want(kCards / 2 - 1, {heard(659), 62});
  for (const auto& note : std::vector<std::pair<unsigned, double>>{
           {heard(523), 83}, {heard(659), 83}, {heard(784), 83}, {heard(1047), 250}}) {
    want.push_back(note);
  }
  ASSERT_NO_FATAL_FAILURE(disk_.expect_notes(want));
  const pc::Picture won = disk_.shot("won.png");
  for (const auto& [picture, cards] : where) {
    for (int j : cards) EXPECT_TRUE(face(won, s, j) == picture) << "card " << j << " face up";
  }
  const pc::Picture again = disk_.shot("again.png");
  for (int i = 0; i < kCards; ++i) {
    EXPECT_TRUE(face(again, s, i) == face(board, s, i)) << "card " << i << " as the board began";
  }
}

INSTANTIATE_TEST_SUITE_P(Adapters, Modules,
                         ::testing::Values(host_test::kVga, host_test::kCga, host_test::kHercules),
                         test_support::CaseName());

// A pen held still with the tip down reads as lifted; the stroke waits and
// goes on from its last point when the pen moves again, and ends only when
// the tip is let go: what the pen does after that draws nothing.
TEST(DrawingBoardPen, AStrokeSurvivesThePenHeldStill) {
  ModuleDisk disk{"modules_test"};
  ASSERT_EQ(disk.run(host_test::kVga,
                     std::string(kToDrawingBoard) +
                         "mouse 40 40\npress left\nwait 0.3\nmouse 100 40\nwait 0.5\n"
                         // Held still long enough to read as lifted.
                         "wait 3\nmouse 160 100\nwait 0.5\nrelease left\nwait 0.3\n"
                         "mouse 250 150\nwait 0.5\nwait 3\nsync\nshot held.png\nkey Esc\n"),
            0)
      << disk.read("stderr");
  const pc::Picture held = disk.shot("held.png");
  const Screen s = Screen::kEga;
  for (int x = 40; x <= 100; x += 4) EXPECT_EQ(pixel(held, s, x, 40), ink(s, 3)) << x;
  for (int x = 100; x <= 160; x += 4) {
    bool found = false;
    for (int dy = -1; dy <= 1; ++dy)
      found = found || pixel(held, s, x, 40 + (x - 100) + dy) == ink(s, 3);
    EXPECT_TRUE(found) << "the stroke after the pen stood still, at x " << x;
  }
  for (int x = 170; x <= 250; x += 8) {
    const int y = 100 + (x - 160) * 50 / 90;
    EXPECT_NE(pixel(held, s, x, y), ink(s, 3)) << "drawn after the tip was let go, at x " << x;
  }
}

// What the drawing board says of a print, in words, for each printer state
// (the machine's printer failing on purpose); the message row is 23, the
// accented letters read as '?'.
TEST(DrawingBoardPrint, SaysWhatThePrinterDid) {
  struct Case {
    const char* fault;  // KEL_EM_LPT1_FAULT, or "" for none
    const char* said;
  };
  for (const Case& c :
       {Case{"", "Page imprim?e."}, Case{"offline", "Imprimante absente."},
        Case{"paper-out@100", "Plus de papier."}, Case{"busy@100", "Imprimante occup?e."},
        Case{"error@100", "Imprimante en panne."}}) {
    ModuleDisk disk{"modules_test"};
    std::vector<std::string> environment;
    if (*c.fault != '\0') environment.push_back(std::string("KEL_EM_LPT1_FAULT=") + c.fault);
    ASSERT_EQ(disk.run(host_test::kVga,
                       std::string(kToDrawingBoard) + "key i\nsync\nshot said.png\nkey Esc\n",
                       environment),
              0)
        << c.fault << ": " << disk.read("stderr");
    EXPECT_EQ(host_test::picture_text(disk.shot("said.png"), Screen::kEga, 23, 0, 1), c.said)
        << c.fault;
  }
}

// S keeps the sheet as a screen block in DESSIN.BLK on the drive, L brings
// it back pixel for pixel; a file that is short or damaged is refused and
// the sheet stays as it was.
TEST(DrawingBoardFile, KeepsADrawingAndBringsItBack) {
  ModuleDisk disk{"modules_test"};
  const Screen s = Screen::kEga;
  const auto message = [&](const pc::Picture& p) {
    return host_test::picture_text(p, s, 23, 0, 1);
  };
  const auto sheet_equal = [&](const pc::Picture& a, const pc::Picture& b) {
    for (int y = 8; y < 176; ++y) {
      for (int x = 0; x < 320; ++x) {
        if (pixel(a, s, x, y) != pixel(b, s, x, y)) return false;
      }
    }
    return true;
  };
  ASSERT_EQ(
      disk.run(host_test::kVga, std::string(kToDrawingBoard) + "key l\nsync\nshot none.png\n" +
                                    "mouse 40 40\npress left\nwait 0.3\nmouse 280 160\nwait 0.5\n"
                                    "release left\nwait 0.3\nmouse 67 179\nclick left\nwait 0.3\n"
                                    "mouse 100 150\nclick left\nwait 3\nsync\nshot drawn.png\n"
                                    "key s\nsync\nshot saved.png\nkey e\nsync\nshot cleared.png\n"
                                    "key l\nsync\nshot loaded.png\nkey Esc\n"),
      0)
      << disk.read("stderr");
  EXPECT_EQ(message(disk.shot("none.png")), "Pas de dessin gard?.");
  EXPECT_EQ(message(disk.shot("saved.png")), "Dessin gard? dans DESSIN.BLK.");
  const pc::Picture drawn = disk.shot("drawn.png");
  ASSERT_EQ(pixel(drawn, s, 160, 100), ink(s, 3)) << "the line is there to keep";
  EXPECT_FALSE(sheet_equal(disk.shot("cleared.png"), drawn));
  const pc::Picture loaded = disk.shot("loaded.png");
  EXPECT_TRUE(sheet_equal(loaded, drawn)) << "the drawing brought back as it was kept";
  EXPECT_EQ(message(loaded), "Dessin repris.");

  // The file cut short, with a stream that gives too few bytes, and empty:
  // each is refused, and the sheet stays blank.
  const fs::path file = disk.dir() / "DESSIN.BLK";
  std::string kept = test_support::read_file(file);
  ASSERT_GT(kept.size(), 13u);
  std::string cut = kept.substr(0, kept.size() / 2);
  // The first item of the forme stream one byte shorter: the stream gives
  // one byte fewer than the sheet has.
  std::string one_short = kept;
  ASSERT_NE(one_short[8], 0) << "the sheet's first item is a run";
  ASSERT_NE(one_short[8], 1);
  one_short[8] = char(one_short[8] - 1);
  for (const std::string& damaged : {cut, one_short, std::string()}) {
    test_support::write_file(file, damaged);
    ASSERT_EQ(disk.run(host_test::kVga,
                       std::string(kToDrawingBoard) + "key l\nsync\nshot refused.png\nkey Esc\n"),
              0)
        << disk.read("stderr");
    const pc::Picture refused = disk.shot("refused.png");
    EXPECT_EQ(message(refused), "Dessin illisible: la feuille reste.") << damaged.size();
    EXPECT_EQ(count_in_cells(refused, s, 0, 1, 40, 21, 0), 40 * 21 * 64) << "the sheet stays blank";
  }
}

// Without a mouse driver, or with the host's /NM (a driver there, but no pen
// for the host to follow), the drawing board says there is no pen and draws
// with the keyboard's: Space puts its tip down and lifts it, the arrow keys
// move it 4 pixels a press, drawing while the tip is down.
TEST(DrawingBoardKeyboardPen, DrawsWithTheArrowsAndSpace) {
  struct Case {
    const char* name;
    std::vector<std::string> environment, options;
  };
  for (const Case& c :
       {Case{"no mouse driver", {"KEL_EM_MOUSE=off"}, {}}, Case{"/NM", {}, {"/NM"}}}) {
    SCOPED_TRACE(c.name);
    ModuleDisk disk{"modules_test"};
    std::string script = std::string(kToDrawingBoard) + "shot start.png\nkey Space\n";
    for (int i = 0; i < 10; ++i) script += "key Right\n";
    script += "key Space\n";
    for (int i = 0; i < 5; ++i) script += "key Down\n";
    script += "sync\nshot drawn.png\nkey Esc\n";
    ASSERT_EQ(disk.run(host_test::kVga, script, c.environment, c.options), 0)
        << disk.read("stderr");
    const Screen s = Screen::kEga;
    EXPECT_EQ(host_test::picture_text(disk.shot("start.png"), s, 23, 0, 1),
              "Sans crayon: fl?ches et Espace.");
    const pc::Picture drawn = disk.shot("drawn.png");
    EXPECT_EQ(host_test::picture_text(drawn, s, 23, 0, 1), "Crayon lev?.");
    // The line from the sheet's middle, (160, 92), to (200, 92); then the
    // lifted pen went down to (200, 112) without drawing.
    for (int x = 160; x <= 200; x += 4) EXPECT_EQ(pixel(drawn, s, x, 92), ink(s, 3)) << x;
    for (int y = 96; y <= 108; y += 4) EXPECT_EQ(pixel(drawn, s, 200, y), 0u) << y;
    // The keyboard's pen where it stands: its cross inverted round (200, 112).
    for (const auto& [x, y] :
         std::vector<std::pair<int, int>>{{198, 112}, {202, 112}, {200, 110}, {200, 114}}) {
      EXPECT_NE(pixel(drawn, s, x, y), 0u) << x << "," << y;
    }
  }
}

// The variant from the command tail: "Vélu - faluvet" (variant 2) plays
// short notes, 125 ms.
TEST(ModuleVariants, TheMusicKeyboardsSecondEntryPlaysShortNotes) {
  ModuleDisk disk{"modules_test"};
  ASSERT_EQ(disk.run(host_test::kVga, std::string(kToShortNotes) + "key q\nsync\nkey Esc\n",
                     {disk.sound_log_setting()}),
            0)
      << disk.read("stderr");
  const std::vector<LoggedSound> notes = disk.notes();
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].hz, heard(262));
  EXPECT_NEAR(notes[0].ms, 125.0, 0.5);
}

// "torv. fuvré" (variant 3) deals 20 cards: 5 across, 4 down, from column
// 13 and row 3, all face down.
TEST(ModuleVariants, TheMemoryGamesThirdEntryDealsTwentyCards) {
  ModuleDisk disk{"modules_test"};
  ASSERT_EQ(disk.run(host_test::kVga,
                     "sync\nkey Right\nkey Right\nkey Enter\nsync\nshot board.png\nkey Esc\n"),
            0)
      << disk.read("stderr");
  const pc::Picture board = disk.shot("board.png");
  int face_down_cards = 0;
  for (int row = 0; row < 24; ++row) {
    for (int column = 0; column < 39; ++column) {
      const bool card =
          count_in_cells(board, Screen::kEga, column, row, 2, 2, ink(Screen::kEga, kBack)) == 256;
      face_down_cards += card;
      if (card) {
        EXPECT_EQ((column - 13) % 3, 0) << column << "," << row;
        EXPECT_EQ((row - 3) % 3, 0) << column << "," << row;
      }
    }
  }
  EXPECT_EQ(face_down_cards, 20);
}

// Without a mouse driver (INT 33h 0000:0000) the pen is never there and the
// modules never call the mouse interface: the drawing board's keys still
// draw a circle round the sheet's middle and print, the memory game turns
// its cards with the arrow keys and the space bar.
TEST(ModulesWithoutAMouse, WorkFromTheKeyboard) {
  ModuleDisk disk{"modules_test"};
  ASSERT_EQ(disk.run(host_test::kVga,
                     std::string(kToDrawingBoard) + "key c\nkey i\nsync\nshot board.png\nkey Esc\n",
                     {"KEL_EM_MOUSE=off"}),
            0)
      << disk.read("stderr");
  const pc::Picture board = disk.shot("board.png");
  for (const auto& [x, y] :
       std::vector<std::pair<int, int>>{{176, 92}, {144, 92}, {160, 76}, {160, 108}}) {
    EXPECT_EQ(pixel(board, Screen::kEga, x, y), ink(Screen::kEga, 3)) << x << "," << y;
  }
  host_test::SheetFile sheet;
  EXPECT_TRUE(host_test::read_sheet(disk.dir() / "kel_em-lpt1-0001-001.png", sheet));

  ASSERT_EQ(disk.run(host_test::kVga,
                     std::string(kToMemoryGame) +
                         "key Down\nkey Space\nkey Right\nkey Space\nsync\nshot cards.png\n"
                         "key Esc\n",
                     {"KEL_EM_MOUSE=off"}),
            0)
      << disk.read("stderr");
  const pc::Picture cards = disk.shot("cards.png");
  for (int i = 0; i < kCards; ++i) {
    EXPECT_EQ(face_down(cards, Screen::kEga, i), i != 4 && i != 5) << "card " << i;
  }
}

// The main job's demo (data/main-job.txt, which tools/run.sh plays
// headless): the catalogue, the drawing board opened from it, a line drawn
// with the pen, Escape; kel_em ends with status 0. Its shots are taken
// here in the drive's directory rather than above it.
TEST(Demo, OpensTheDrawingBoardDrawsALineAndEnds) {
  ModuleDisk disk{"modules_test"};
  std::string script = test_support::read_file(DEMO_SCRIPT_PATH);
  for (size_t at; (at = script.find("../")) != std::string::npos;) script.erase(at, 3);
  ASSERT_EQ(disk.run(host_test::kVga, script), 0) << disk.read("stderr");
  for (const char* name : {"catalogue-start.png", "catalogue-moved.png"}) {
    EXPECT_TRUE(fs::exists(disk.dir() / name)) << name;
  }
  const pc::Picture board = disk.shot("drawing-board.png");
  // From (40, 150) to (280, 40) in colour 3, on the sheet (rows 1 to 21).
  int lit = 0;
  for (int x = 40; x <= 280; ++x) {
    for (int y = 8; y < 176; ++y) lit += pixel(board, Screen::kEga, x, y) == ink(Screen::kEga, 3);
  }
  EXPECT_GE(lit, 241) << "a pixel of the line in every column";
  EXPECT_EQ(pixel(board, Screen::kEga, 40, 150), ink(Screen::kEga, 3));
  EXPECT_EQ(pixel(board, Screen::kEga, 280, 40), ink(Screen::kEga, 3));
}

// What a screen shows on its first row from column `first`, in the colours
// of that cell, a blank.
std::string title_of(const pc::Picture& p, int first, int last) {
  return host_test::picture_text(p, Screen::kEga, 0, pixel(p, Screen::kEga, first * 8, 0), first,
                                 last);
}
const char* const kCatalogueTitle = "   CATALOGUE DU DISQUE:";
// The line the host shows on the DOS console each time it starts.
const char* const kBanner = "Catalogue du disque : kel.";

size_t times_in(const std::string& text, const std::string& piece) {
  size_t n = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

// With the script's setting on, Escape in an activity brings the catalogue
// back as it was first drawn, the host started anew; Escape in the
// catalogue then ends the run. Off, as headless runs are unless set, the
// run ends with the activity and the script's rest is not played.
TEST(ReturnToCatalogue, ComesBackAfterEachActivityWhenOnAndNotWhenOff) {
  ModuleDisk disk{"modules_test"};
  const std::string walk = std::string("sync\nshot first.png\n") + kToDrawingBoard +
                           "shot board.png\nkey Esc\nsync\nshot back.png\n" + kToMemoryGame +
                           "shot memory.png\nkey Esc\nsync\nshot back_again.png\nkey Esc\n";
  ASSERT_EQ(disk.run(host_test::kVga, "set return_to_catalogue on\n" + walk), 0)
      << disk.read("stderr");
  EXPECT_EQ(times_in(disk.read("stdout"), kBanner), 3u);
  const pc::Picture first = disk.shot("first.png");
  EXPECT_EQ(title_of(first, 8, 33), kCatalogueTitle);
  EXPECT_EQ(title_of(disk.shot("board.png"), 0, 17), " PLANCHE A DESSIN");
  EXPECT_EQ(title_of(disk.shot("memory.png"), 0, 15), " JEU DE MEMOIRE");
  for (const char* name : {"back.png", "back_again.png"}) {
    EXPECT_EQ(disk.shot(name).pixels, first.pixels) << name << ": the catalogue as first drawn";
  }

  fs::remove(disk.dir() / "back.png");
  fs::remove(disk.dir() / "memory.png");
  ASSERT_EQ(disk.run(host_test::kVga, walk), 0) << disk.read("stderr");
  EXPECT_EQ(times_in(disk.read("stdout"), kBanner), 1u);
  EXPECT_TRUE(fs::exists(disk.dir() / "board.png"));
  EXPECT_FALSE(fs::exists(disk.dir() / "back.png"));
  EXPECT_FALSE(fs::exists(disk.dir() / "memory.png"));
}

// An entry whose module is not on the disk (taken off this copy of it):
// "Erreur 53", standard error
// names the file and where it was looked for, and the next key leaves the
// catalogue; with the setting on, the catalogue then comes back.
TEST(ReturnToCatalogue, AMissingModuleIsReportedAndTheNextKeyBringsTheCatalogueBack) {
  ModuleDisk disk{"modules_test"};
  const int16_t entry = test_support::first_entry_of("BELOT.ZUK");
  ASSERT_GE(entry, 0);
  ASSERT_TRUE(fs::remove(disk.dir() / "BELOT.ZUK"));
  std::string script = "sync\n" + catalogue_keys(entry);
  script += "key Enter\nsync\nshot report.png\nkey a\nsync\nshot back.png\nkey Esc\n";
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on ? "on" : "off");
    fs::remove(disk.dir() / "back.png");
    ASSERT_EQ(disk.run(host_test::kVga, on ? "set return_to_catalogue on\n" + script : script), 0)
        << disk.read("stderr");
    EXPECT_EQ(host_test::picture_text(disk.shot("report.png"), Screen::kEga, 0, 0),
              "Erreur  53   ligne  160   adresse  19200");
    EXPECT_NE(disk.read("stderr").find("kel_em: the program BELOT.ZUK was not found in " +
                                       disk.dir().string() + ";"),
              std::string::npos)
        << disk.read("stderr");
    EXPECT_EQ(fs::exists(disk.dir() / "back.png"), on);
    if (on) {
      EXPECT_EQ(title_of(disk.shot("back.png"), 8, 33), kCatalogueTitle);
    }
  }
}

// A module caught in a loop on the processor is ended by a machine fault at
// the timeout, and the catalogue does not come back after it.
TEST(ReturnToCatalogue, AModuleEndedByAFaultEndsTheRun) {
  ModuleDisk disk{"modules_test"};
  test_support::write_file(disk.dir() / "BELOT.ZUK", "\xEB\xFE");  // JMP $
  const std::string script = "set return_to_catalogue on\nsync\n" + catalogue_keys("BELOT.ZUK");
  EXPECT_EQ(disk.run(host_test::kVga, script + "key Enter\nsync\nkey Enter\nkey Esc\n",
                     {"KEL_EM_TIMEOUT=1"}),
            255)
      << disk.read("stderr");
  EXPECT_EQ(times_in(disk.read("stdout"), kBanner), 1u);
}

}  // namespace
}  // namespace client_test
