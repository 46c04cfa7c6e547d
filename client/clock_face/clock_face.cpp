// The clock face, the activity module of the catalogue's entry "Mabiène"
// (MABIENE.ZUK): telling the time in ten rounds of two kinds, one after the
// other. In the first the hands show a time (whole hours, quarters, halves,
// five-minute steps) and the child types it, "3:15" or "3 15" and Enter;
// in the second a time is written in words ("trois heures et quart",
// "midi") and the child sets the hands, with the pen (a press on the face
// points the minute hand, the next one the hour hand) or the arrow keys,
// and Enter. A right answer has a high note, a wrong one a low note and
// the right time shown; after ten, the score, and a tune when it is good.
//
// The face (circle, hour marks, minute dots, numbers) is drawn once with
// the host's circle and line services and kept as a screen block; each
// round, and each move of the hands, draws it from the block and the hands
// over it.
#include "client/clock_face/dial.h"
#include "client/clock_face/time_words.h"
#include "client/module_kit/module.h"

namespace client {

namespace {

constexpr int16_t kTextColour = 7;
constexpr int16_t kTitleColour = 3;
constexpr int16_t kWordsColour = 3;
// Colours that CGA shows too (MO5 colours 4, 8 and 12 are its black), and
// that it tells apart: the face from the hands, the hands from each other.
constexpr int16_t kFaceColour = 6;
constexpr int16_t kNumberColour = 7;
constexpr int16_t kHourHandColour = 3;
constexpr int16_t kMinuteHandColour = 1;

// The face: radius 72 round (160, 84), rows 1..19 and columns 11..29.
constexpr DialPoint kCentre{160, 84};
constexpr int16_t kFaceRadius = 72;
constexpr int16_t kHourMarkFrom = 64;
constexpr int16_t kMinuteDotRadius = 69;
constexpr int16_t kNumberRadius = 56;
constexpr int16_t kCentreRadius = 2;
constexpr CellRect kFaceCells{11, 1, 19, 19};
// The hands stop short of the numbers, whose cells come no nearer the
// centre than 46 pixels.
constexpr int16_t kMinuteHand = 44;
constexpr int16_t kHourHand = 28;
// A press this near the centre sets a hand.
constexpr int16_t kPenReach = kFaceRadius + 16;

constexpr MessageLine kStatusLine{20, kTextColour};
constexpr MessageLine kQuestion{21, kWordsColour};
constexpr MessageLine kAnswer{22, kTextColour};
constexpr MessageLine kHelp{24, kTitleColour};

constexpr uint8_t kRounds = 10;
// A score this good earns the tune.
constexpr uint8_t kGoodScore = 7;
// What can be typed for a time: "12:45".
constexpr uint8_t kTypedMax = 5;

// Right: a short G an octave and a half above A 440's C; wrong: a low C,
// longer; a good score: a rising call and its answer.
constexpr TuneStep kRightNote[] = {{'8', 2, 6}};
constexpr TuneStep kWrongNote[] = {{'1', 8, 12}};
constexpr TuneStep kGoodTune[] = {{'8', 2, 8}, {'1', 1, 8}, {'8', 2, 8},
                                  {'1', 1, 8}, {'5', 1, 8}, {'1', 1, 24}};

// The face's block: 19 x 19 cells of both planes, in the codec's worst
// case 5 bytes for every 3 (a literal of one byte, then a run of two), the
// streams' ends and the block's 13 bytes, so that the save never fails.
constexpr uint16_t kFacePlaneBytes = kFaceCells.width * kFaceCells.height * 8;
constexpr uint16_t kFaceBytes = 2 * ((kFacePlaneBytes * 5 + 2) / 3 + 4) + 13;

struct ClockFaceData {
  BindingState binding;
  uint8_t face[kFaceBytes];
};
static_assert(starts_with_binding_state<ClockFaceData>());

uint8_t* data_face() {
  return sys::far_data<ClockFaceData>().face;
}

struct Time {
  uint8_t hour;    // 0..23
  uint8_t minute;  // 0..55, by 5
};

bool same_on_the_dial(Time a, Time b) {
  return a.hour % 12 == b.hour % 12 && a.minute == b.minute;
}

enum Outcome : uint8_t { kRight, kWrong, kStop };

struct Game {
  Random random;
  uint16_t face_length = 0;
  uint8_t round = 0;
  uint8_t score = 0;
  Time last{0, 0};
};

void print_time(Time t) {
  const uint8_t h = uint8_t(t.hour % 12 == 0 ? 12 : t.hour % 12);
  char text[6];
  uint8_t n = 0;
  if (h >= 10) text[n++] = '1';
  text[n++] = char('0' + h % 10);
  text[n++] = ':';
  text[n++] = char('0' + t.minute / 10);
  text[n++] = char('0' + t.minute % 10);
  text[n] = '\0';
  print_text(text);
}

void print_words(Time t) {
  char words[kTimeWordsSize];
  time_words(t.hour, t.minute, words);
  print_text(words);
}

void line_towards(uint8_t position, int16_t from, int16_t to, int16_t dx, int16_t dy) {
  const DialPoint a = dial_point(kCentre, position, from);
  const DialPoint b = dial_point(kCentre, position, to);
  move_to(int16_t(a.x + dx), int16_t(a.y + dy));
  draw_line(int16_t(b.x + dx), int16_t(b.y + dy));
}

void draw_face() {
  for (uint8_t h = 1; h <= 12; ++h) {
    const DialPoint at = dial_point(kCentre, uint8_t(5 * (h % 12)), kNumberRadius);
    const int16_t digits = h >= 10 ? 2 : 1;
    // The cells whose middle is nearest the point.
    text_colours(kNumberColour, kBlack, kKeep);
    text_at(int16_t((at.x - 4 * digits + 4) / 8), int16_t(at.y / 8), kKeep);
    if (h >= 10) print_char('1');
    print_char(uint8_t('0' + h % 10));
  }
  graphics_colour(kFaceColour);
  draw_circle(kCentre.x, kCentre.y, kFaceRadius);
  draw_circle(kCentre.x, kCentre.y, kCentreRadius);
  for (uint8_t p = 0; p < 60; ++p) {
    if (p % 5 == 0) {
      line_towards(p, kHourMarkFrom, kFaceRadius, 0, 0);
    } else {
      const DialPoint dot = dial_point(kCentre, p, kMinuteDotRadius);
      draw_point(dot.x, dot.y);
    }
  }
}

// The face from its block, or drawn again if it could not be kept, and
// the hands of `t` over it: the hour hand between its hour and the next
// as the minutes go, three lines thick; the minute hand one line.
void show_clock(const Game& g, Time t) {
  if (g.face_length != 0) {
    draw_block(data_face(), kFaceCells.column, kFaceCells.row);
  } else {
    text_colours(kTextColour, kBlack, kKeep);
    clear_cells(kFaceCells);
    draw_face();
  }
  const uint8_t hour_position = uint8_t(5 * (t.hour % 12) + t.minute / 12);
  graphics_colour(kHourHandColour);
  line_towards(hour_position, 0, kHourHand, 0, 0);
  line_towards(hour_position, 0, kHourHand, 1, 0);
  line_towards(hour_position, 0, kHourHand, 0, 1);
  graphics_colour(kMinuteHandColour);
  line_towards(t.minute, 0, kMinuteHand, 0, 0);
}

void show_status(const Game& g) {
  begin_line(kStatusLine);
  print_text("Manche");
  print_number(int16_t(g.round + 1));
  print_text("sur");
  print_number(kRounds);
  print_text("  Points:");
  print_number(g.score);
}

void draw_screen(Game& g) {
  screen_clear(kTextColour, kBlack, kBlack);
  text_size(0, 0);
  text_at(0, 0, 0);
  text_colours(kTitleColour, kBlack, 1);
  print_text(" QUELLE HEURE EST-IL ? ");
  text_colours(kTextColour, kBlack, kKeep);
  draw_face();
  g.face_length = save_block(data_face(), kFaceBytes, kFaceCells);
}

// Waits for Space, Enter or a press of the pen; false for Escape.
bool wait_to_go_on() {
  for (;;) {
    const KeyText k = key_get();
    if (k.length != 0) {
      if (k.codes[0] == api::kMo5KeyStop) return false;
      if (k.codes[0] == ' ' || k.codes[0] == api::kMo5KeyEnter) return true;
    }
    if (pen_presses().count != 0) return true;
    // Paces the loop on the timer after a second look at the keyboard,
    // which answers a key typed during the pace at once.
    if (key_poll() == 0) pen_buttons();
  }
}

bool is_digit(uint8_t c) {
  return c >= '0' && c <= '9';
}

// "H:MM", "HH:MM", "H MM" (the separator stored as ':'), or the digits
// alone, "HMM" and "HHMM". false for anything else, or an hour above 23 or
// a minute above 59.
bool parse_time(const uint8_t* typed, uint8_t length, Time& t) {
  uint8_t hour_digits = 0;
  while (hour_digits < length && is_digit(typed[hour_digits])) ++hour_digits;
  uint8_t minute_from = hour_digits;
  if (hour_digits == length) {
    if (length < 3) return false;
    hour_digits = uint8_t(length - 2);
    minute_from = hour_digits;
  } else {
    minute_from = uint8_t(hour_digits + 1);
  }
  const uint8_t minute_digits = uint8_t(length - minute_from);
  if (hour_digits < 1 || hour_digits > 2 || minute_digits < 1 || minute_digits > 2) return false;
  uint16_t hour = 0, minute = 0;
  for (uint8_t i = 0; i < hour_digits; ++i) hour = uint16_t(hour * 10 + typed[i] - '0');
  for (uint8_t i = minute_from; i < length; ++i) {
    if (!is_digit(typed[i])) return false;
    minute = uint16_t(minute * 10 + typed[i] - '0');
  }
  if (hour > 23 || minute > 59) return false;
  t = Time{uint8_t(hour), uint8_t(minute)};
  return true;
}

void show_typed(const uint8_t* typed, uint8_t length) {
  begin_line(kAnswer);
  print_text("> ");
  print_bytes(typed, length);
  print_char('_');
}

// The hands show `t`; the child types the time.
Outcome read_round(const Game& g, Time t) {
  show_clock(g, t);
  say(kQuestion, "Quelle heure est-il ?");
  say(kHelp, "Tapez l'heure, Entr\026Bee.  Esc: fin");
  uint8_t typed[kTypedMax];
  uint8_t length = 0;
  show_typed(typed, length);
  for (;;) {
    const KeyText k = key_get();
    if (k.length != 0) {
      const uint8_t c = k.codes[0];
      if (c == api::kMo5KeyStop) return kStop;
      bool separated = false;
      for (uint8_t i = 0; i < length; ++i) separated |= typed[i] == ':';
      if (is_digit(c) && length < kTypedMax) {
        typed[length++] = c;
      } else if ((c == ':' || c == ' ' || c == 'h' || c == 'H' || c == '.') && length > 0 &&
                 !separated && length < kTypedMax) {
        typed[length++] = ':';
      } else if (c == api::kMo5KeyLeft && length > 0) {
        --length;
      } else if (c == api::kMo5KeyEnter && length > 0) {
        Time answer{0, 0};
        if (parse_time(typed, length, answer)) return same_on_the_dial(answer, t) ? kRight : kWrong;
        say(kQuestion, "Tapez l'heure ainsi: 3:15");
        length = 0;
      }
      show_typed(typed, length);
    }
    if (key_poll() == 0) pen_buttons();
  }
}

void prompt_hand(bool minute_next) {
  say(kAnswer, minute_next ? "Crayon: la grande aiguille." : "Crayon: la petite aiguille.");
}

// The time is written in words; the child sets the hands, from noon.
Outcome set_round(const Game& g, Time t, Time& set) {
  set = Time{0, 0};
  show_clock(g, set);
  begin_line(kQuestion);
  print_words(t);
  say(kHelp, "Crayon ou fl\026Ceches, Entr\026Bee. Esc: fin");
  bool minute_next = true;
  prompt_hand(minute_next);
  pen_presses();  // a press before the round sets nothing
  for (;;) {
    bool moved = false;
    const KeyText k = key_get();
    if (k.length != 0) {
      const uint8_t c = k.codes[0];
      if (c == api::kMo5KeyStop) return kStop;
      if (c == api::kMo5KeyEnter) return same_on_the_dial(set, t) ? kRight : kWrong;
      if (c == api::kMo5KeyRight) set.minute = uint8_t((set.minute + 5) % 60);
      if (c == api::kMo5KeyLeft) set.minute = uint8_t((set.minute + 55) % 60);
      if (c == api::kMo5KeyUp) set.hour = uint8_t((set.hour + 1) % 12);
      if (c == api::kMo5KeyDown) set.hour = uint8_t((set.hour + 11) % 12);
      moved = c == api::kMo5KeyRight || c == api::kMo5KeyLeft || c == api::kMo5KeyUp ||
              c == api::kMo5KeyDown;
    }
    const PenPresses press = pen_presses();
    if (press.count != 0) {
      const int16_t dx = int16_t(press.x - kCentre.x), dy = int16_t(press.y - kCentre.y);
      const int32_t distance2 = int32_t(dx) * dx + int32_t(dy) * dy;
      if (distance2 != 0 && distance2 <= int32_t(kPenReach) * kPenReach) {
        if (minute_next) {
          set.minute = uint8_t(5 * nearest_of_twelve(dx, dy, 0));
        } else {
          // The hour whose hand, with these minutes, lies nearest the press.
          set.hour = nearest_of_twelve(dx, dy, uint8_t(set.minute / 12));
        }
        minute_next = !minute_next;
        prompt_hand(minute_next);
        moved = true;
      }
    }
    if (moved) show_clock(g, set);
    if (key_poll() == 0) pen_buttons();
  }
}

// A time for round `kind`, not the last one again; a time to set is never
// noon, where the hands start.
Time pick_time(Game& g, bool setting) {
  for (;;) {
    const Time t{uint8_t(random_below(g.random, 24)), uint8_t(5 * random_below(g.random, 12))};
    if (same_on_the_dial(t, g.last)) continue;
    if (setting && t.hour % 12 == 0 && t.minute == 0) continue;
    g.last = t;
    return t;
  }
}

// One round: the question, the answer, its note and what it was. false
// when Escape ends the game.
bool play_round(Game& g) {
  show_status(g);
  const bool setting = g.round % 2 != 0;
  const Time t = pick_time(g, setting);
  Time set{0, 0};
  const Outcome o = setting ? set_round(g, t, set) : read_round(g, t);
  if (o == kStop) return false;
  if (o == kRight) {
    ++g.score;
    show_status(g);
    play_tune(kRightNote, 1);
    begin_line(kAnswer);
    print_text("Oui ! Il est ");
  } else {
    play_tune(kWrongNote, 1);
    // The right time: on the face for a time set, in words for one read.
    if (setting) show_clock(g, t);
    begin_line(kAnswer);
    print_text("Non: il est ");
  }
  print_time(t);
  print_text(".");
  begin_line(kQuestion);
  print_words(t);
  say(kHelp, "Espace: la suite.  Esc: fin");
  return wait_to_go_on();
}

// Ten rounds and the score; false when Escape ends them.
bool play_game(Game& g) {
  g.score = 0;
  for (g.round = 0; g.round < kRounds; ++g.round) {
    if (!play_round(g)) return false;
  }
  g.round = kRounds - 1;
  show_status(g);
  begin_line(kQuestion);
  print_text(g.score >= kGoodScore ? "Bravo !" : "Fini.");
  print_number(g.score);
  print_text("sur");
  print_number(kRounds);
  begin_line(kAnswer);
  say(kHelp, "Espace: une autre partie.  Esc: fin");
  if (g.score >= kGoodScore) play_tune(kGoodTune, sizeof kGoodTune / sizeof kGoodTune[0]);
  return wait_to_go_on();
}

int clock_face_main() {
  if (host_open() != 0) return 1;
  Game g;
  draw_screen(g);
  show_clock(g, Time{0, 0});
  say(kQuestion, "Lisez l'heure, puis montrez-la.");
  say(kAnswer, "Dix manches.");
  say(kHelp, "Espace: on commence.  Esc: fin");
  if (wait_to_go_on()) {
    // The clock as the child starts gives the times: no two games alike.
    g.random = random_from_clock();
    while (play_game(g)) {
    }
  }
  host_close();
  return 0;
}

}  // namespace

SYS_DEFINE_PROGRAM(kClockFace, "clock_face", &clock_face_main, ClockFaceData);

}  // namespace client

SYS_MAIN_PROGRAM(client::kClockFace)
