// The maze (MUVES.ZUK), run as a user meets it: kel_em with the catalogue,
// which hands over to it, driven by a script. A path out is found in the
// picture itself, by a search over its free pixels, and walked with the pen:
// the trace goes out through the exit to the tune. A wall touched, with the
// pen or the arrow keys, takes the trace away with a low note. The maze is
// another for another clock, and after a round won.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <string>
#include <vector>

#include "module_disk.h"
#include "tests/support/case_name.h"
#include "tests/support/catalogue_keys.h"
#include "tests/support/picture_text.h"
#include "tests/support/screen_rig.h"
#include "tests/support/sound_log.h"

namespace client_test {
namespace {

using host_test::PrintTo;

// The maze's box on the screen and its colours, as the module lays it out.
constexpr int kLeft = 16, kTop = 16, kRight = 304, kBottom = 176, kCell = 16;
constexpr int kWallColour = 6, kEntranceColour = 3, kExitColour = 1;
// A head this far right has gone out through the exit.
constexpr int kOutX = kRight + 2;

// The disk, whose runs keep a sound log.
class MazeDisk : public ModuleDisk {
 public:
  MazeDisk() : ModuleDisk("maze_test", {.sound_log = true}) {}
};

// The catalogue's keys to the entry "muves", after `before` (a wait that
// moves the clock the maze is seeded from): the closed grid, which waits
// half a second for keys, then the maze dug in it.
std::string to_maze(const std::string& before = "") {
  return "sync\n" + before + catalogue_keys("MUVES.ZUK") +
         "key Enter\nsync\nshot grid.png\nwait 1\nsync\nshot start.png\n";
}

// The maze's rows of the screen, 1 to 22, as the picture shows them.
std::vector<uint32_t> maze_area(const pc::Picture& p, Screen s) {
  std::vector<uint32_t> area;
  for (int y = 8; y < 184; ++y) {
    for (int x = 0; x < 320; ++x) area.push_back(pixel(p, s, x, y));
  }
  return area;
}

struct Point {
  int x, y;
};

// The doors: the stretch of the left wall (or the right one) left open, its
// middle line; -1 when the wall has no opening, or more than one.
int door_middle(const pc::Picture& p, Screen s, int x) {
  int first = -1, count = 0;
  for (int y = kTop; y <= kBottom; ++y) {
    if (pixel(p, s, x, y) != 0) continue;
    if (first < 0) first = y;
    ++count;
  }
  if (count != kCell - 1 || (first - kTop) % kCell != 1) return -1;
  return first + kCell / 2 - 1;
}

// The fewest turns from `start` out through the exit, over the pixels the
// picture shows free (black) inside the maze's box: a search over (pixel,
// heading), a step ahead costing nothing and a turn one. The corners of
// the way, its end last.
std::vector<Point> way_out(const pc::Picture& p, Screen s, Point start) {
  constexpr int kW = 320, kH = 200;
  constexpr std::array<Point, 4> kHeadings = {{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};
  const auto index = [](int x, int y, int h) { return (y * kW + x) * 4 + h; };
  std::vector<int> turns(kW * kH * 4, -1), from(kW * kH * 4, -1);
  std::deque<int> queue;
  for (int h = 0; h < 4; ++h) {
    turns[index(start.x, start.y, h)] = 0;
    queue.push_back(index(start.x, start.y, h));
  }
  std::vector<bool> done(kW * kH * 4, false);
  int end = -1;
  while (!queue.empty() && end < 0) {
    const int at = queue.front();
    queue.pop_front();
    if (done[at]) continue;
    done[at] = true;
    const int h = at % 4, x = at / 4 % kW, y = at / 4 / kW;
    if (x >= kOutX) {
      end = at;
      break;
    }
    for (int turn = 0; turn < 4; ++turn) {
      const int nh = (h + turn) % 4;
      const int cost = turn == 0 ? 0 : 1;
      int next = -1;
      if (turn == 0) {
        const int nx = x + kHeadings[nh].x, ny = y + kHeadings[nh].y;
        if (nx < kLeft || nx > kOutX || ny < kTop || ny > kBottom) continue;
        if (pixel(p, s, nx, ny) != 0) continue;
        next = index(nx, ny, nh);
      } else {
        next = index(x, y, nh);
      }
      const int t = turns[at] + cost;
      if (turns[next] >= 0 && turns[next] <= t) continue;
      turns[next] = t;
      from[next] = at;
      if (cost == 0) {
        queue.push_front(next);
      } else {
        queue.push_back(next);
      }
    }
  }
  std::vector<Point> corners;
  if (end < 0) return corners;
  // Back from the end: a pixel where the heading changed is a corner.
  for (int at = end; at >= 0; at = from[at]) {
    const bool turned = from[at] >= 0 && from[at] / 4 == at / 4;
    const Point here{at / 4 % kW, at / 4 / kW};
    const bool again = !corners.empty() && corners.back().x == here.x && corners.back().y == here.y;
    if ((at == end || turned) && !again) corners.push_back(here);
  }
  std::reverse(corners.begin(), corners.end());
  return corners;
}

std::string pen_to(Point p) {
  return "mouse " + std::to_string(p.x) + " " + std::to_string(p.y) + "\nwait 0.25\n";
}

class ModuleMaze : public ::testing::TestWithParam<AdapterSetup> {
 protected:
  MazeDisk disk_;
};

// The first maze: walls in their colour, closed all round but for one door
// on the left, where the entrance's arrow points and the trace's first point
// stands, and one on the right, the exit's arrow beyond it; the title and
// the help row. A way out found over the picture's free pixels, walked with
// the pen held down, leads the trace out of the exit: the tune, no low
// note, and the words of a round won; Space brings another maze.
TEST_P(ModuleMaze, ThePenLeadsTheTraceAlongAFreeWayOut) {
  const Screen s = GetParam().screen;
  ASSERT_EQ(disk_.run(GetParam(), to_maze() + "key Esc\n"), 0) << disk_.read("stderr");
  const pc::Picture start = disk_.shot("start.png");
  EXPECT_EQ(host_test::picture_text(start, s, 0, ink(s, 5), 0, 22), " MUVES : LE LABYRINTHE");
  EXPECT_EQ(host_test::picture_text(start, s, 24, 0, 0, 38),
            "Crayon ou fl?ches: va ? la sortie. Esc");
  const int entrance = door_middle(start, s, kLeft);
  const int exit = door_middle(start, s, kRight);
  ASSERT_GE(entrance, 0) << "one door in the left wall";
  ASSERT_GE(exit, 0) << "one door in the right wall";
  for (int x = kLeft; x <= kRight; ++x) {
    EXPECT_EQ(pixel(start, s, x, kTop), ink(s, kWallColour)) << "top wall at " << x;
    EXPECT_EQ(pixel(start, s, x, kBottom), ink(s, kWallColour)) << "bottom wall at " << x;
  }
  EXPECT_EQ(pixel(start, s, 8, entrance), ink(s, kEntranceColour)) << "the entrance's arrow";
  EXPECT_EQ(pixel(start, s, 314, exit), ink(s, kExitColour)) << "the exit's arrow";
  const Point from{kLeft + kCell / 2, entrance};
  EXPECT_NE(pixel(start, s, from.x, from.y), 0u) << "the trace's first point";
  EXPECT_EQ(pixel(start, s, from.x + 1, from.y), 0u);

  const std::vector<Point> way = way_out(start, s, from);
  ASSERT_FALSE(way.empty()) << "a way out over free pixels";
  std::string walk = to_maze() + "mouse " + std::to_string(from.x) + " " + std::to_string(from.y) +
                     "\npress left\nwait 0.25\n";
  for (const Point& p : way) walk += pen_to(p);
  walk +=
      "release left\nwait 3\nsync\nshot out.png\nkey Space\nwait 1\nsync\nshot next.png\nkey Esc\n";
  ASSERT_EQ(disk_.run(GetParam(), walk), 0) << disk_.read("stderr");
  EXPECT_EQ(maze_area(disk_.shot("start.png"), s), maze_area(start, s))
      << "the same clock, the same maze";

  const pc::Picture out = disk_.shot("out.png");
  EXPECT_EQ(host_test::picture_text(out, s, 23, 0, 1), "Bravo ! Espace ou crayon: un autre.");
  // The trace along the way: every corner's pixel inverted, so set now.
  for (const Point& p : way) {
    if (p.x < kOutX) {
      EXPECT_NE(pixel(out, s, p.x, p.y), 0u) << p.x << "," << p.y;
    }
  }
  // G three times and the C above it, and nothing before them.
  const std::vector<std::pair<unsigned, double>> want = {
      {heard(392), 83}, {heard(392), 83}, {heard(392), 83}, {heard(523), 250}};
  ASSERT_NO_FATAL_FAILURE(disk_.expect_notes(want));

  const pc::Picture next = disk_.shot("next.png");
  EXPECT_NE(maze_area(next, s), maze_area(start, s)) << "another maze";
  EXPECT_GE(door_middle(next, s, kLeft), 0);
  EXPECT_GE(door_middle(next, s, kRight), 0);
  EXPECT_EQ(host_test::picture_text(next, s, 23, 0, 1), "Pose le crayon sur le point de d?part.");
}

INSTANTIATE_TEST_SUITE_P(ModuleAdapters, ModuleMaze,
                         ::testing::Values(host_test::kVga, host_test::kCga, host_test::kHercules),
                         test_support::CaseName());

// A wall touched takes the whole trace away: after a few pixels led into the
// entrance's cell, the head led straight up, where the maze's top wall is
// if no other wall comes first. The picture is then the maze's as it began,
// the trace's first point alone, and a low C sounded; the same with the
// pen and with the arrow keys when there is no mouse.
TEST(ModuleMazeWall, ATouchTakesTheTraceBackToTheStart) {
  struct Case {
    const char* name;
    std::vector<std::string> environment;
    bool pen;
    const char* said;
  };
  for (const Case& c :
       {Case{"pen", {}, true, "Pose le crayon sur le point de d?part."},
        Case{"keys", {"KEL_EM_MOUSE=off"}, false, "Sans crayon: les fl?ches guident."}}) {
    SCOPED_TRACE(c.name);
    MazeDisk disk;
    const Screen s = Screen::kEga;
    ASSERT_EQ(disk.run(host_test::kVga, to_maze() + "key Esc\n", c.environment), 0)
        << disk.read("stderr");
    const pc::Picture first = disk.shot("start.png");
    const int entrance = door_middle(first, s, kLeft);
    ASSERT_GE(entrance, 0);
    const Point from{kLeft + kCell / 2, entrance};
    std::string script = to_maze();
    if (c.pen) {
      script += "mouse " + std::to_string(from.x) + " " + std::to_string(from.y) +
                "\npress left\nwait 0.25\n" + pen_to({from.x + 4, from.y}) +
                "wait 3\nsync\nshot led.png\nmouse " + std::to_string(from.x + 4) + " " +
                std::to_string(kTop) + "\nwait 0.25\nrelease left\nwait 3\n";
    } else {
      // The arrow keys move the head 4 pixels a press: as many presses as
      // reach the first wall above.
      int wall = from.y;
      while (pixel(first, s, from.x + 4, wall) == 0) --wall;
      script += "key Right\nsync\nshot led.png\n";
      for (int y = from.y; y > wall; y -= 4) script += "key Up\n";
    }
    ASSERT_EQ(
        disk.run(host_test::kVga, script + "sync\nshot touched.png\nkey Esc\n", c.environment), 0)
        << disk.read("stderr");
    const pc::Picture start = disk.shot("start.png");
    EXPECT_EQ(host_test::picture_text(start, s, 23, 0, 1), c.said);
    const pc::Picture led = disk.shot("led.png");
    for (int x = from.x; x <= from.x + 4; ++x) {
      EXPECT_EQ(pixel(led, s, x, from.y), ink(s, 3)) << "the trace at " << x;
    }
    const pc::Picture touched = disk.shot("touched.png");
    EXPECT_EQ(maze_area(touched, s), maze_area(start, s)) << "the maze alone, as it began";
    EXPECT_EQ(host_test::picture_text(touched, s, 23, 0, 1), "A?e, un mur ! On repart du d?but.");
    const std::vector<LoggedSound> notes = disk.notes();
    ASSERT_EQ(notes.size(), 1u) << disk.read("sound.log");
    EXPECT_EQ(notes[0].hz, heard(65));
    EXPECT_NEAR(notes[0].ms, 250.0, 0.5);
  }
}

// Each run digs its maze from the clock: the same script gives the same
// maze, a second more in the catalogue another; and in ten runs, each a
// second later, no two are alike. The closed grid before it is the same
// in every run: every wall of every cell, and the words that it is dug.
TEST(ModuleMazeRandom, AnotherClockDigsAnotherMaze) {
  MazeDisk disk;
  const Screen s = Screen::kEga;
  std::vector<std::vector<uint32_t>> mazes;
  std::vector<uint32_t> grid;
  for (int seconds = 0; seconds < 10; ++seconds) {
    const std::string before = seconds == 0 ? "" : "wait " + std::to_string(seconds) + "\n";
    ASSERT_EQ(disk.run(host_test::kVga, to_maze(before) + "key Esc\n"), 0) << disk.read("stderr");
    mazes.push_back(maze_area(disk.shot("start.png"), s));
    const pc::Picture closed = disk.shot("grid.png");
    if (seconds == 0) {
      grid = maze_area(closed, s);
      EXPECT_EQ(host_test::picture_text(closed, s, 23, 0, 1), "Le labyrinthe se creuse...");
      for (int line = 0; line <= 18; ++line) {
        for (int y = kTop; y <= kBottom; ++y) {
          EXPECT_EQ(pixel(closed, s, kLeft + line * kCell, y), ink(s, kWallColour))
              << line << "," << y;
        }
      }
      for (int line = 0; line <= 10; ++line) {
        for (int x = kLeft; x <= kRight; ++x) {
          EXPECT_EQ(pixel(closed, s, x, kTop + line * kCell), ink(s, kWallColour))
              << x << "," << line;
        }
      }
    } else {
      EXPECT_EQ(maze_area(closed, s), grid) << "the closed grid whatever the clock";
    }
  }
  ASSERT_EQ(disk.run(host_test::kVga, to_maze() + "key Esc\n"), 0) << disk.read("stderr");
  EXPECT_EQ(maze_area(disk.shot("start.png"), s), mazes[0]) << "the same clock, the same maze";
  for (size_t i = 0; i < mazes.size(); ++i) {
    for (size_t j = i + 1; j < mazes.size(); ++j) EXPECT_NE(mazes[i], mazes[j]) << i << ", " << j;
  }
}

}  // namespace
}  // namespace client_test
