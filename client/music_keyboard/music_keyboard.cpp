// The music keyboard, the activity module of the catalogue's entries
// "vélu - cravis" (variant 1) and "Vélu - faluvet" (variant 2), both
// VELUCRAV.ZUK: the letter keys of a French keyboard's two top letter rows
// play the twelve notes of an octave, as a piano's white and black keys
// lie; the digit keys choose the octave; each note's name shows in double
// size while it sounds; Enter plays back the tune typed so far. Variant 2
// plays short notes, variant 1 (and any other) long ones. A key held plays
// its note once: the keyboard's repeats are kept out (key_repeats_off).
//
// The keys lie as on the MO5's AZERTY keyboard. Of the twelve, the keycaps
// of a QWERTY keyboard differ at two places: A where the MO5 has Q, W where
// it has Z. The picture gives both caps there, the QWERTY one in its own
// colour, and both letters play the note; so the letters shown are those
// under the fingers whether the desktop's keys type their caps' letters
// (AZERTY or QWERTY) or the MO5 key's at their place, and the program need
// not know which.
#include "client/module_kit/module.h"

namespace client {

namespace {

struct MusicKeyboardData {
  BindingState binding;
};
static_assert(starts_with_binding_state<MusicKeyboardData>());

constexpr int16_t kTextColour = 7;
constexpr int16_t kTitleColour = 3;
constexpr int16_t kKeyColour = 6;
constexpr int16_t kNoteColour = 2;
constexpr int16_t kQwertyColour = 3;

constexpr uint8_t kRest = '0';

// Note lengths (note parameter 4).
constexpr int16_t kLongNote = 24;
constexpr int16_t kShortNote = 12;

// The keys of a semitone, C first, and its French name: the MO5's key, and
// the QWERTY keycap at its place where that differs (else 0).
struct Semitone {
  char key;
  char qwerty_key;
  const char* name;
  bool black;
};
constexpr Semitone kSemitones[12] = {
    {'q', 'a', "do", false},    {'z', 'w', "do#", true}, {'s', 0, "r\026Be", false},
    {'e', 0, "r\026Be#", true}, {'d', 0, "mi", false},   {'f', 0, "fa", false},
    {'t', 0, "fa#", true},      {'g', 0, "sol", false},  {'y', 0, "sol#", true},
    {'h', 0, "la", false},      {'u', 0, "la#", true},   {'j', 0, "si", false},
};

// Where the picture's QWERTY caps are explained, in their colour.
constexpr uint8_t kLegendRow = 13;

// The picture of the keys: 7 white keys of 4 cells from column 6, rows
// 3..12; black keys over the joins, rows 3..8.
constexpr uint8_t kKeysColumn = 6;
constexpr uint8_t kKeysTop = 3;
constexpr uint8_t kWhiteRows = 10;
constexpr uint8_t kBlackRows = 6;
constexpr uint8_t kWhiteWidth = 4;
// The white key each black key follows (C# after C, ...).
constexpr uint8_t kBlackAfter[5] = {0, 1, 3, 4, 5};

constexpr uint8_t kOctaveRow = 14;
// The name of the note that sounds, double size: rows 16 and 17.
constexpr uint8_t kNoteRow = 17;
constexpr uint8_t kNoteColumn = 16;
constexpr CellRect kNoteCells{12, 16, 16, 2};
constexpr MessageLine kTuneLine{19, kTextColour};
constexpr MessageLine kMessages{20, kTextColour};

// The tune: the notes typed, each with its octave value.
constexpr uint8_t kTuneNotes = 32;
struct TuneNote {
  uint8_t code;
  uint8_t octave_value;
};

struct Keyboard {
  uint8_t octave_digit = 3;  // 1 lowest .. 5 highest
  uint8_t length = 0;
  TuneNote tune[kTuneNotes];
};

// The digit's octave value: 1 gives 16 (C of octave 2 is 65 Hz), 5 gives 1.
uint8_t octave_value(uint8_t digit) {
  return uint8_t(16 >> (digit - 1));
}

uint8_t upper(uint8_t c) {
  return c >= 'a' && c <= 'z' ? uint8_t(c - 'a' + 'A') : c;
}

// A key's MO5 letter at (column, row), its QWERTY cap, if another, after it.
void print_caps(const Semitone& s, uint8_t column, uint8_t row) {
  text_colours(kTextColour, kBlack, kKeep);
  text_at(column, row, kKeep);
  print_char(upper(uint8_t(s.key)));
  if (s.qwerty_key == 0) return;
  text_colours(kQwertyColour, kBlack, kKeep);
  print_char(upper(uint8_t(s.qwerty_key)));
  text_colours(kTextColour, kBlack, kKeep);
}

void draw_keys() {
  graphics_colour(kKeyColour);
  const int16_t left = kKeysColumn * 8, top = kKeysTop * 8;
  const int16_t right = left + 7 * kWhiteWidth * 8, bottom = top + kWhiteRows * 8 - 1;
  move_to(left, top);
  draw_line(right, top);
  move_to(left, bottom);
  draw_line(right, bottom);
  for (int16_t k = 0; k <= 7; ++k) {
    move_to(int16_t(left + k * kWhiteWidth * 8), top);
    draw_line(int16_t(left + k * kWhiteWidth * 8), bottom);
  }
  // Black keys: full cells over the join, their letter in inverse above.
  uint8_t semitone = 0;
  for (uint8_t b = 0; b < 5; ++b) {
    const uint8_t column = uint8_t(kKeysColumn + (kBlackAfter[b] + 1) * kWhiteWidth - 1);
    text_colours(kKeyColour, kBlack, kKeep);
    for (uint8_t row = kKeysTop; row < kKeysTop + kBlackRows; ++row) {
      text_at(column, row, kKeep);
      print_char(0x7F);
      print_char(0x7F);
    }
    while (!kSemitones[semitone].black) ++semitone;
    print_caps(kSemitones[semitone], column, kKeysTop - 1);
    ++semitone;
  }
  // The white keys' letters at their foot.
  uint8_t white = 0;
  for (const Semitone& s : kSemitones) {
    if (s.black) continue;
    print_caps(s, uint8_t(kKeysColumn + white * kWhiteWidth + 2), kKeysTop + kWhiteRows - 2);
    ++white;
  }
  text_colours(kQwertyColour, kBlack, kKeep);
  text_at(kKeysColumn, kLegendRow, kKeep);
  print_text("A W: clavier QWERTY");
}

void show_octave(const Keyboard& k) {
  text_colours(kTextColour, kBlack, kKeep);
  text_at(1, kOctaveRow, kKeep);
  print_text("Octave:");
  print_number(k.octave_digit);
  print_text("(chiffres 1 \026Aa 5)");
}

void show_tune(const Keyboard& k) {
  begin_line(kTuneLine);
  print_text("Air:");
  print_number(k.length);
  print_text(k.length == 1 ? "note" : "notes");
}

void draw_screen(const Keyboard& k, bool short_notes) {
  screen_clear(kTextColour, kBlack, kBlack);
  text_size(0, 0);
  text_at(0, 0, 0);
  text_colours(kTitleColour, kBlack, 1);
  print_text(short_notes ? " CLAVIER MUSICAL - notes courtes "
                         : " CLAVIER MUSICAL - notes longues ");
  text_colours(kTextColour, kBlack, kKeep);
  draw_keys();
  show_octave(k);
  show_tune(k);
  text_colours(kTitleColour, kBlack, kKeep);
  text_at(1, 22, kKeep);
  print_text("Espace: silence  Retour: efface");
  text_at(1, 23, kKeep);
  print_text("Entr\026Bee: rejoue l'air  Esc: fin");
  say(kMessages, "Jouez avec les lettres du clavier.");
}

// The cells of a key that light while it sounds: a black key whole; a
// white key's middle, below the black keys and above its letter.
CellRect lit_cells(uint8_t semitone) {
  uint8_t white = 0, black = 0;
  for (uint8_t i = 0; i < semitone; ++i) ++(kSemitones[i].black ? black : white);
  if (kSemitones[semitone].black) {
    return {uint8_t(kKeysColumn + (kBlackAfter[black] + 1) * kWhiteWidth - 1), kKeysTop, 2,
            kBlackRows};
  }
  return {uint8_t(kKeysColumn + white * kWhiteWidth + 1), uint8_t(kKeysTop + kBlackRows),
          uint8_t(kWhiteWidth - 2), uint8_t(kWhiteRows - kBlackRows - 2)};
}

// One note: its key lit and its name in double size for as long as it
// sounds.
void sound(uint8_t code, uint8_t octave) {
  note_parameter(api::kNoteOctave, octave);
  if (code != kRest) {
    invert_cells(lit_cells(uint8_t(code - '1')));
    text_colours(kNoteColour, kBlack, kKeep);
    text_size(1, 1);
    text_at(kNoteColumn, kNoteRow, kKeep);
    print_text(kSemitones[code - '1'].name);
    text_size(0, 0);
  }
  play_note(code);
  // Inverted twice, the key is as it was drawn.
  if (code != kRest) invert_cells(lit_cells(uint8_t(code - '1')));
  text_colours(kTextColour, kBlack, kKeep);
  clear_cells(kNoteCells);
}

void add_to_tune(Keyboard& k, uint8_t code) {
  if (k.length == kTuneNotes) {
    say(kMessages, "L'air est complet.");
    return;
  }
  k.tune[k.length++] = TuneNote{code, octave_value(k.octave_digit)};
  show_tune(k);
}

// The tune as typed; Escape stops it.
void play_back(const Keyboard& k) {
  if (k.length == 0) {
    say(kMessages, "Pas encore d'air: jouez d'abord.");
    return;
  }
  say(kMessages, "L'air...");
  for (uint8_t i = 0; i < k.length; ++i) {
    const KeyText key = key_get();
    if (key.length != 0 && key.codes[0] == api::kMo5KeyStop) break;
    sound(k.tune[i].code, k.tune[i].octave_value);
  }
  say(kMessages, "Jouez avec les lettres du clavier.");
}

// The note code of a letter key, or 0.
uint8_t note_of_key(uint8_t key) {
  if (key >= 'A' && key <= 'Z') key = uint8_t(key - 'A' + 'a');
  for (uint8_t i = 0; i < 12; ++i) {
    if (kSemitones[i].key == key || kSemitones[i].qwerty_key == key) return uint8_t('1' + i);
  }
  return 0;
}

// false for Escape, the end.
bool key_pressed(Keyboard& k, uint8_t key) {
  if (key == api::kMo5KeyStop) return false;
  if (key >= '1' && key <= '5') {
    k.octave_digit = uint8_t(key - '0');
    show_octave(k);
    return true;
  }
  if (key == api::kMo5KeyEnter) {
    play_back(k);
    return true;
  }
  // Backspace, which gives the left arrow's code.
  if (key == api::kMo5KeyLeft) {
    if (k.length > 0) --k.length;
    show_tune(k);
    return true;
  }
  const uint8_t code = key == ' ' ? kRest : note_of_key(key);
  if (code == 0) return true;
  sound(code, octave_value(k.octave_digit));
  add_to_tune(k, code);
  return true;
}

int music_keyboard_main() {
  const bool short_notes = module_variant() == 2;
  if (host_open() != 0) return 1;
  key_repeats_off();
  note_parameter(api::kNoteLength, short_notes ? kShortNote : kLongNote);
  Keyboard k;
  draw_screen(k, short_notes);
  for (;;) {
    const uint8_t key = keys_wait(1).codes[0];
    if (key == api::kMo5KeyAccent) {
      // An accented letter (0x16, accent, base letter) plays nothing: its
      // two other codes wait already. End gives 0x16 alone.
      if (key_poll() != 0) keys_wait(2);
      continue;
    }
    if (!key_pressed(k, key)) break;
  }
  host_close();
  return 0;
}

}  // namespace

SYS_DEFINE_PROGRAM(kMusicKeyboard, "music_keyboard", &music_keyboard_main, MusicKeyboardData);

}  // namespace client

SYS_MAIN_PROGRAM(client::kMusicKeyboard)
