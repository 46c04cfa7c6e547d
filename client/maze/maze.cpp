// The maze, the activity module of the catalogue's entry "muves"
// (MUVES.ZUK): a new maze each round, dug at random; the child leads a trace
// with the light pen, or with the arrow keys, from the entrance's arrow to
// the exit's. A wall touched takes the trace away, with a low note, and it
// starts again from the entrance; out through the exit, a tune, and Space or
// a press of the pen brings the next maze.
#include "client/maze/maze_digging.h"
#include "client/maze/maze_layout.h"
#include "client/maze/trace.h"
#include "client/module_kit/module.h"

namespace client {

namespace {

constexpr int16_t kTextColour = 7;
constexpr int16_t kTitleColour = 5;

constexpr MessageLine kMessages{23, kTextColour};
constexpr uint8_t kHelpRow = 24;

// The arrow keys move the head by this much: four steps from a cell's
// middle to the next one's.
constexpr int16_t kKeyStep = 4;
// A press of the pen this close to the head, across and down, takes it up.
constexpr int16_t kGrabPixels = 6;
// How long the closed grid stays before it is dug: 9 ticks, half a second.
constexpr uint32_t kClosedGridTicks = 9;

// A wall touched: a low C, of the octave two below A 440's. Out of the
// maze: G three times, then the C above it, held.
constexpr TuneStep kWallNote[] = {{'1', 16, 24}};
constexpr TuneStep kWonTune[] = {{'8', 4, 8}, {'8', 4, 8}, {'8', 4, 8}, {'1', 2, 24}};

struct MazeData {
  BindingState binding;
  uint8_t trace[kTraceBytes];
};
static_assert(starts_with_binding_state<MazeData>());

struct Game {
  Random random;
  Trace trace;
  bool following = false;  // the pen took the head up and leads it
  bool won = false;
  bool running = true;  // until Escape
};

void draw_screen() {
  screen_clear(kTraceColour, kBlack, kBlack);
  text_size(0, 0);
  text_at(0, 0, 0);
  text_colours(kTitleColour, kBlack, 1);
  print_text(" MUVES : LE LABYRINTHE ");
  text_colours(kTextColour, kBlack, kKeep);
  text_at(0, kHelpRow, kKeep);
  text_colours(kTitleColour, kBlack, kKeep);
  // Row 24 ends short of column 40: a character there would scroll.
  print_text("Crayon ou fl\026Ceches: va \026Aa la sortie. Esc");
}

// A new round starts from the closed grid, shown a moment before it is dug
// (a key or the pen cuts it short): nothing drawn at random is on the
// screen yet, so that a key typed ahead meets the same picture whatever the
// clock. false when Escape ended it.
bool closed_grid_shown(Game& g) {
  g.won = g.following = false;
  draw_screen();
  draw_closed_grid();
  say(kMessages, "Le labyrinthe se creuse...");
  return pause_a_while(kClosedGridTicks);
}

// The maze dug in the closed grid, and the trace's first point in the
// entrance's cell.
void dig(Game& g) {
  const MazeDoors doors = dig_maze(g.random);
  trace_begin(g.trace, cell_middle_x(0), cell_middle_y(doors.entrance_row));
  say(kMessages, pen_in_use() ? "Pose le crayon sur le point de d\026Bepart."
                              : "Sans crayon: les fl\026Ceches guident.");
}

// The next maze, after one is won.
void next_maze(Game& g) {
  if (!closed_grid_shown(g)) {
    g.running = false;
    return;
  }
  dig(g);
}

void lead(Game& g, int16_t x, int16_t y) {
  switch (trace_lead(g.trace, x, y)) {
    case Lead::kMoved:
      return;
    case Lead::kTouched:
      g.following = false;
      say(kMessages, "A\026Hie, un mur ! On repart du d\026Bebut.");
      play_tune(kWallNote, 1);
      return;
    case Lead::kOut:
      g.won = true;
      g.following = false;
      say(kMessages, "Bravo ! Espace ou crayon: un autre.");
      play_tune(kWonTune, sizeof kWonTune / sizeof kWonTune[0]);
      return;
  }
}

void step(Game& g, int16_t dx, int16_t dy) {
  if (g.won) return;
  lead(g, int16_t(g.trace.x + dx), int16_t(g.trace.y + dy));
}

int16_t distance(int16_t a, int16_t b) {
  return a < b ? int16_t(b - a) : int16_t(a - b);
}

// A press of the pen: the next maze after one is won; else the head taken
// up where the pen touched it.
void pen_pressed(Game& g, PenPresses press) {
  if (g.won) {
    next_maze(g);
    return;
  }
  if (distance(press.x, g.trace.x) > kGrabPixels || distance(press.y, g.trace.y) > kGrabPixels) {
    say(kMessages, "Pose le crayon au bout du trait.");
    return;
  }
  g.following = true;
  // Releases before this press are not this lead's.
  (void)pen_releases();
  lead(g, press.x, press.y);
}

// While the tip stays down the head follows the pen. A pen held still reads
// as lifted (no position, no button): the head waits, and follows again
// when the pen is seen with the tip down; a release meanwhile lets it go.
void pen_moved(Game& g, PenPosition pen, uint8_t buttons) {
  if (!g.following || !pen.on) return;
  if (pen_releases().count != 0 || (buttons & 1) == 0) {
    g.following = false;
    return;
  }
  lead(g, pen.x, pen.y);
}

void key_pressed(Game& g, uint8_t key) {
  switch (key) {
    case api::kMo5KeyStop:
      g.running = false;
      break;
    case api::kMo5KeyLeft:
      step(g, -kKeyStep, 0);
      break;
    case api::kMo5KeyRight:
      step(g, kKeyStep, 0);
      break;
    case api::kMo5KeyUp:
      step(g, 0, -kKeyStep);
      break;
    case api::kMo5KeyDown:
      step(g, 0, kKeyStep);
      break;
    case ' ':
      if (g.won) next_maze(g);
      break;
    default:
      break;
  }
}

int maze_main() {
  if (host_open() != 0) return 1;
  Game g;
  g.trace.pixels = sys::far_data<MazeData>().trace;
  if (closed_grid_shown(g)) {
    g.random = random_from_clock();
    dig(g);
  } else {
    g.running = false;
  }
  while (g.running) {
    const KeyText k = key_get();
    if (k.length != 0) {
      key_pressed(g, k.codes[0]);
      continue;
    }
    const PenPresses press = pen_presses();
    if (press.count != 0) {
      pen_pressed(g, press);
      continue;
    }
    // A second look at the keyboard before the pen's paced call answers a
    // key typed during the pace at once.
    if (key_poll() != 0) continue;
    const uint8_t buttons = pen_buttons();
    pen_moved(g, pen_position(), buttons);
  }
  host_close();
  return 0;
}

}  // namespace

SYS_DEFINE_PROGRAM(kMaze, "maze", &maze_main, MazeData);

}  // namespace client

SYS_MAIN_PROGRAM(client::kMaze)
