// The clock face (MABIENE.ZUK), run as a child meets it: kel_em with the
// catalogue, which hands over to the module of the entry "Mabiène". A run
// answers wrong, and the module says the right time; a second run, from the
// same start and so with the same times, answers right. The pictures are
// checked pixel by pixel on VGA, CGA and Hercules: the face the same in
// every round outside the hands, the hands along the angles of the time,
// the words of the time; the notes in the sound log. And the words of a
// table of times, from the module's own function.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "client/clock_face/time_words.h"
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

std::string words_of(int hour, int minute) {
  char words[client::kTimeWordsSize];
  const uint8_t length = client::time_words(uint8_t(hour), uint8_t(minute), words);
  EXPECT_EQ(length, std::strlen(words)) << hour << ":" << minute;
  return words;
}

// The words as a child says them, past the half hour towards the next
// hour, midi and minuit without "heure", and "demi" after them.
TEST(ModuleClockFaceWords, SayTheTimeAsAChildDoes) {
  const struct {
    int hour, minute;
    const char* words;
  } cases[] = {
      {3, 15, "trois heures et quart"},
      {12, 0, "midi"},
      {0, 0, "minuit"},
      {6, 45, "sept heures moins le quart"},
      {10, 30, "dix heures et demie"},
      {5, 20, "cinq heures vingt"},
      {1, 0, "une heure"},
      {1, 25, "une heure vingt-cinq"},
      {12, 30, "midi et demi"},
      {0, 30, "minuit et demi"},
      {11, 45, "midi moins le quart"},
      {23, 40, "minuit moins vingt"},
      {12, 50, "une heure moins dix"},
      {15, 5, "trois heures cinq"},
      {0, 55, "une heure moins cinq"},
      {1, 35, "deux heures moins vingt-cinq"},
      {9, 10, "neuf heures dix"},
      {16, 25, "quatre heures vingt-cinq"},
      {11, 55, "midi moins cinq"},
      {20, 15, "huit heures et quart"},
      {13, 30, "une heure et demie"},
      {14, 0, "deux heures"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(words_of(c.hour, c.minute), c.words) << c.hour << ":" << c.minute;
}

// Every time of a day by five minutes has words that fit, and the 144 of
// a half day (0 to 11 o'clock) are all different; the afternoon says the
// morning's words, but for midi.
TEST(ModuleClockFaceWords, EveryTimeHasWordsOfItsOwn) {
  std::set<std::string> half_day;
  for (int hour = 0; hour < 24; ++hour) {
    for (int minute = 0; minute < 60; minute += 5) {
      const std::string w = words_of(hour, minute);
      EXPECT_FALSE(w.empty());
      EXPECT_LT(w.size(), size_t(client::kTimeWordsSize));
      if (hour < 12) half_day.insert(w);
      // What is said of twelve: midi in the afternoon, minuit before the morning's.
      const bool twelve = (hour == 12 && minute <= 30) || (hour == 23 && minute > 30);
      if (hour >= 12 && !twelve) {
        EXPECT_EQ(w, words_of(hour - 12, minute)) << hour << ":" << minute;
      }
    }
  }
  EXPECT_EQ(half_day.size(), 144u);
}

// What the disk holds: the catalogue and the clock face; every run keeps
// its notes.
class Disk : public ModuleDisk {
 public:
  Disk()
      : ModuleDisk("clock_face_test", "clock_face", {.timeout_seconds = 60, .sound_log = true}) {}
};

// The catalogue's keys to the entry "Mabiène", its Enter, and the Space
// that starts the first game.
std::string to_the_clock() {
  return "sync\n" + catalogue_keys("MABIENE.ZUK") +
         "key Enter\nsync\nshot open.png\nkey Space\nsync\n";
}

// The notes: right a short G (784 Hz), wrong a low C (131 Hz); the tune of
// a good score.
const unsigned kRight = heard(784);
const unsigned kWrong = heard(131);
const std::vector<unsigned> kGoodTune = {heard(784),  heard(1047), heard(784),
                                         heard(1047), heard(1319), heard(1047)};

// The face's geometry: radius 72 round (160, 84); the minute hand 44
// pixels long, the hour hand 28.
constexpr int kCentreX = 160, kCentreY = 84;
constexpr double kMinuteHand = 44, kHourHand = 28;
constexpr int kFaceColour = 6, kMinuteColour = 1;

struct Time {
  int hour, minute;  // hour 0..11 on the dial
};

double hour_position(Time t) {
  return 5 * (t.hour % 12) + t.minute / 12;
}

// The ideal point `r` pixels from the centre towards minute position p.
double ray_x(double p, double r) {
  return kCentreX + r * std::sin(p * M_PI / 30);
}
double ray_y(double p, double r) {
  return kCentreY - r * std::cos(p * M_PI / 30);
}

// A pixel lit, of any colour, at the rounded point or next to it.
bool lit_near(const pc::Picture& p, Screen s, double x, double y) {
  const int cx = int(std::lround(x)), cy = int(std::lround(y));
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (pixel(p, s, cx + dx, cy + dy) != 0) return true;
    }
  }
  return false;
}

// The distance from (x, y) to the segment from the centre to `length`
// towards position p.
double from_hand(double x, double y, double p, double length) {
  const double ux = std::sin(p * M_PI / 30), uy = -std::cos(p * M_PI / 30);
  const double along = std::clamp((x - kCentreX) * ux + (y - kCentreY) * uy, 0.0, length);
  return std::hypot(x - (kCentreX + along * ux), y - (kCentreY + along * uy));
}

bool near_hands(double x, double y, Time t, double margin) {
  return from_hand(x, y, t.minute, kMinuteHand) <= margin ||
         from_hand(x, y, hour_position(t), kHourHand + 1) <= margin;
}

// The hands of `t`: a pixel of the minute hand all along its angle, and of
// the hour hand along its own, and between the centre's dot and the
// numbers nothing lit elsewhere; the minute hand's tip, which the hour hand
// does not reach, in its colour.
void expect_hands(const pc::Picture& p, Screen s, Time t, const std::string& what) {
  SCOPED_TRACE(what + " at " + std::to_string(t.hour) + ":" + std::to_string(t.minute));
  for (double r = 5; r <= kMinuteHand; r += 1) {
    EXPECT_TRUE(lit_near(p, s, ray_x(t.minute, r), ray_y(t.minute, r))) << "minute hand at " << r;
  }
  for (double r = 5; r <= kHourHand; r += 1) {
    const double h = hour_position(t);
    EXPECT_TRUE(lit_near(p, s, ray_x(h, r), ray_y(h, r))) << "hour hand at " << r;
  }
  if (s != Screen::kHercules) {
    const int x = int(std::lround(ray_x(t.minute, kMinuteHand - 2)));
    const int y = int(std::lround(ray_y(t.minute, kMinuteHand - 2)));
    bool coloured = false;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx)
        coloured |= pixel(p, s, x + dx, y + dy) == ink(s, kMinuteColour);
    }
    EXPECT_TRUE(coloured) << "the minute hand's colour";
  }
  int stray = 0;
  for (int y = kCentreY - 45; y <= kCentreY + 45; ++y) {
    for (int x = kCentreX - 45; x <= kCentreX + 45; ++x) {
      const double d = std::hypot(x - kCentreX, y - kCentreY);
      if (d < 5 || d > 43 || pixel(p, s, x, y) == 0) continue;
      stray += !near_hands(x, y, t, 2.5);
    }
  }
  EXPECT_EQ(stray, 0) << "pixels lit away from the hands";
}

// Two pictures of the face with the hands of `ta` and `tb`: equal pixel for
// pixel (it is drawn from one block) outside the groups of 8 pixels that a
// hand of either passes through, which take the hand's colour. Most of the
// face is compared.
void expect_same_face(const pc::Picture& a, Time ta, const pc::Picture& b, Time tb, Screen s,
                      const std::string& what) {
  int compared = 0, differing = 0;
  for (int y = 8; y < 160; ++y) {
    for (int group = 11; group < 30; ++group) {
      bool hands = false;
      for (int x = group * 8; x < group * 8 + 8; ++x) {
        hands |= near_hands(x, y, ta, 2.5) || near_hands(x, y, tb, 2.5);
      }
      if (hands) continue;
      for (int x = group * 8; x < group * 8 + 8; ++x) {
        ++compared;
        differing += pixel(a, s, x, y) != pixel(b, s, x, y);
      }
    }
  }
  EXPECT_EQ(differing, 0) << what;
  EXPECT_GT(compared, 19 * 152 * 8 * 9 / 10) << what;
}

// The face itself: the circle in its colour, the twelve hour marks between
// radius 64 and 72 and nothing there between them, and a dot at radius 69
// for every minute between.
void expect_face(const pc::Picture& p, Screen s) {
  for (int position = 0; position < 60; position += 3) {
    EXPECT_EQ(
        pixel(p, s, int(std::lround(ray_x(position, 72))), int(std::lround(ray_y(position, 72)))),
        ink(s, kFaceColour))
        << "the circle at " << position;
  }
  for (int position = 0; position < 60; ++position) {
    const bool mark = position % 5 == 0;
    EXPECT_EQ(lit_near(p, s, ray_x(position, 66), ray_y(position, 66)), mark) << position;
    EXPECT_TRUE(lit_near(p, s, ray_x(position, 69), ray_y(position, 69))) << "dot " << position;
  }
}

// "Non: il est 7:25." or "Oui ! Il est 12:05.": the time said.
Time said_time(const std::string& text) {
  const size_t at = text.find("est ");
  EXPECT_NE(at, std::string::npos) << text;
  int hour = -1, minute = -1;
  if (at != std::string::npos) std::sscanf(text.c_str() + at + 4, "%d:%d", &hour, &minute);
  EXPECT_GE(hour, 1) << text;
  EXPECT_LE(hour, 12) << text;
  EXPECT_EQ(minute % 5, 0) << text;
  return {hour % 12, minute};
}

std::string row_text(const pc::Picture& p, Screen s, int row) {
  return host_test::picture_text(p, s, row, 0, 1);
}

// The words of a time on the dial: midi or minuit at twelve.
void expect_words(const std::string& read, Time t) {
  EXPECT_TRUE(read == words_of(t.hour, t.minute) || read == words_of(t.hour + 12, t.minute))
      << read << " for " << t.hour << ":" << t.minute;
}

std::string typed(Time t) {
  return "type " + std::to_string(t.hour == 0 ? 12 : t.hour) + ":" + (t.minute < 10 ? "0" : "") +
         std::to_string(t.minute) + "\nkey Enter\nsync\n";
}

// A press of the pen `r` pixels towards position p, the mouse then taken
// off the face.
std::string press_towards(double p, double r) {
  return "mouse " + std::to_string(std::lround(ray_x(p, r))) + " " +
         std::to_string(std::lround(ray_y(p, r))) + "\nclick left\nmouse 0 199\nsync\n";
}

class ModuleClockFace : public ::testing::TestWithParam<AdapterSetup> {
 protected:
  Disk disk_;
};

// A round of each kind answered wrong, then both answered right from the
// same start: the first round's hands read and typed, the second's words
// set with the pen, minute hand then hour hand.
TEST_P(ModuleClockFace, ReadsAndSetsTheTimeRightAndWrong) {
  const Screen s = GetParam().screen;
  // Wrong: a time no round shows (minutes go by five), and the hands left
  // at noon, where no time to set is.
  ASSERT_EQ(
      disk_.run(GetParam(), to_the_clock() +
                                "shot read.png\ntype 0:03\nkey Enter\nsync\nshot read_wrong.png\n"
                                "key Space\nsync\nshot set.png\nkey Enter\nsync\n"
                                "shot set_wrong.png\nkey Esc\n"),
      0)
      << disk_.read("stderr");
  EXPECT_EQ(disk_.notes_hz(), (std::vector<unsigned>{kWrong, kWrong}));

  const pc::Picture open = disk_.shot("open.png");
  expect_face(open, s);
  expect_hands(open, s, {0, 0}, "the opening's noon");

  const pc::Picture read_wrong = disk_.shot("read_wrong.png");
  const std::string said = row_text(read_wrong, s, 22);
  EXPECT_EQ(said.rfind("Non: il est ", 0), 0u) << said;
  const Time first = said_time(said);
  expect_words(row_text(read_wrong, s, 21), first);
  const pc::Picture read = disk_.shot("read.png");
  EXPECT_EQ(row_text(read, s, 21), "Quelle heure est-il ?");
  EXPECT_EQ(row_text(read, s, 20), "Manche 1 sur 10   Points: 0");
  expect_hands(read, s, first, "the time to read");
  expect_hands(read_wrong, s, first, "the time read wrong");

  // The time to set in words, the hands at noon; set wrong, the right time
  // on the face and in the message.
  const pc::Picture set = disk_.shot("set.png");
  const std::string words = row_text(set, s, 21);
  EXPECT_EQ(row_text(set, s, 22), "Crayon: la grande aiguille.");
  expect_hands(set, s, {0, 0}, "the hands of a time to set, at first");
  const pc::Picture set_wrong = disk_.shot("set_wrong.png");
  const Time second = said_time(row_text(set_wrong, s, 22));
  expect_words(words, second);
  expect_hands(set_wrong, s, second, "the time that was to be set");

  for (const auto& [picture, time, what] : std::vector<std::tuple<pc::Picture, Time, std::string>>{
           {read, first, "round 1"},
           {set, {0, 0}, "round 2"},
           {set_wrong, second, "round 2 shown"}}) {
    expect_same_face(open, {0, 0}, picture, time, s, what);
  }

  ASSERT_EQ(disk_.run(GetParam(),
                      to_the_clock() + typed(first) + "shot read_right.png\nkey Space\nsync\n" +
                          press_towards(second.minute, 50) +
                          press_towards(5 * second.hour + second.minute / 12, 20) +
                          "wait 3\nsync\nshot set_by_pen.png\nkey Enter\nsync\n"
                          "shot set_right.png\nkey Space\nsync\nshot third.png\nkey Esc\n"),
            0)
      << disk_.read("stderr");
  EXPECT_EQ(disk_.notes_hz(), (std::vector<unsigned>{kRight, kRight}));
  const pc::Picture read_right = disk_.shot("read_right.png");
  EXPECT_EQ(row_text(read_right, s, 22).rfind("Oui ! Il est ", 0), 0u)
      << row_text(read_right, s, 22);
  EXPECT_EQ(row_text(read_right, s, 20), "Manche 1 sur 10   Points: 1");
  const pc::Picture by_pen = disk_.shot("set_by_pen.png");
  expect_hands(by_pen, s, second, "the hands set by the pen");
  expect_same_face(open, {0, 0}, by_pen, second, s, "the face under the hands set");
  const pc::Picture set_right = disk_.shot("set_right.png");
  EXPECT_EQ(row_text(set_right, s, 20), "Manche 2 sur 10   Points: 2");
  const pc::Picture third = disk_.shot("third.png");
  EXPECT_EQ(row_text(third, s, 20), "Manche 3 sur 10   Points: 2");
  EXPECT_EQ(row_text(third, s, 21), "Quelle heure est-il ?");
}

// Named "Module..." as the DOS build's run of the tests picks them (tests/CMakeLists.txt).
INSTANTIATE_TEST_SUITE_P(ModuleAdapters, ModuleClockFace,
                         ::testing::Values(host_test::kVga, host_test::kCga, host_test::kHercules),
                         test_support::CaseName());

// Ten rounds answered wrong, each saying its time: no tune, 0 of 10. From
// the same start, ten answered right, the times to set with the arrow
// keys: ten high notes, 10 of 10 and the tune; every round's face as the
// first one's outside its hands.
TEST(ModuleClockFaceGame, TenRoundsAScoreAndATuneForAGoodOne) {
  Disk disk;
  const Screen s = Screen::kEga;
  std::string wrong = to_the_clock();
  for (int round = 0; round < 10; ++round) {
    wrong += std::string(round % 2 == 0 ? "type 0:03\n" : "") + "key Enter\nsync\nshot said" +
             std::to_string(round) + ".png\nkey Space\nsync\n";
  }
  ASSERT_EQ(disk.run(host_test::kVga, wrong + "shot none.png\nkey Esc\n"), 0)
      << disk.read("stderr");
  EXPECT_EQ(disk.notes_hz(), std::vector<unsigned>(10, kWrong));
  std::vector<Time> times;
  for (int round = 0; round < 10; ++round) {
    times.push_back(said_time(row_text(disk.shot("said" + std::to_string(round) + ".png"), s, 22)));
  }
  EXPECT_EQ(row_text(disk.shot("said9.png"), s, 20), "Manche 10 sur 10   Points: 0");
  EXPECT_EQ(row_text(disk.shot("none.png"), s, 21), "Fini. 0 sur 10");

  std::string right = to_the_clock();
  for (int round = 0; round < 10; ++round) {
    const Time t = times[size_t(round)];
    right += "shot round" + std::to_string(round) + ".png\n";
    if (round % 2 == 0) {
      right += typed(t);
    } else {
      for (int i = 0; i < t.minute / 5; ++i) right += "key Right\n";
      for (int i = 0; i < t.hour; ++i) right += "key Up\n";
      right += "sync\nshot set" + std::to_string(round) + ".png\nkey Enter\nsync\n";
    }
    right += "key Space\nsync\n";
  }
  ASSERT_EQ(disk.run(host_test::kVga,
                     right + "shot score.png\nkey Space\nsync\nshot again.png\nkey Esc\n"),
            0)
      << disk.read("stderr");
  std::vector<unsigned> want(10, kRight);
  want.insert(want.end(), kGoodTune.begin(), kGoodTune.end());
  EXPECT_EQ(disk.notes_hz(), want);
  const pc::Picture score = disk.shot("score.png");
  EXPECT_EQ(row_text(score, s, 21), "Bravo ! 10 sur 10");
  const pc::Picture first = disk.shot("round0.png");
  for (int round = 0; round < 10; ++round) {
    const Time t = times[size_t(round)];
    const pc::Picture p = disk.shot("round" + std::to_string(round) + ".png");
    const std::string r = "round " + std::to_string(round + 1);
    if (round % 2 == 0) {
      expect_hands(p, s, t, r);
      expect_same_face(first, times[0], p, t, s, r);
    } else {
      const pc::Picture set = disk.shot("set" + std::to_string(round) + ".png");
      expect_hands(set, s, t, r + " set by the keys");
      expect_same_face(first, times[0], set, t, s, r);
    }
  }
  // Another game: round 1 again, no points yet.
  EXPECT_EQ(row_text(disk.shot("again.png"), s, 20), "Manche 1 sur 10   Points: 0");
}

}  // namespace
}  // namespace client_test
