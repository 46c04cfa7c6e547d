// The operations through which a client reaches the emulation host: its
// services on INT 61h and its text channel.
//
// The life of a client with the host: host_open first, before any text;
// then any of the other operations; host_close last. The screen's state
// (colours, cursor, character size, text window) lives in the host; the
// client keeps no copy of it.
#pragma once

#include <cstdint>

namespace client {

// An argument of screen_clear or text_colours that leaves its item as it is.
// Any other value, 0 included, is sent.
constexpr int16_t kKeep = -256;

// Graphics mode with the DOS hook (service 10, AL = 1), the text channel,
// and the note parameters. Returns 0, or the error number of the channel's
// create (kFileAlreadyOpen when the channel is open already).
uint16_t host_open();
// Service 29 (text mode, the DOS hook gone), then the channel closed.
void host_close();

// Text colours and size, through escape sequences on the channel.
void screen_clear(int16_t fg, int16_t bg, int16_t border);
void text_colours(int16_t fg, int16_t bg, int16_t inverse);
void text_size(int16_t wide, int16_t tall);
// Column and row from 0; rows above 24 and columns above 39 go to the last
// ones. cursor 0 switches the text cursor off, 1 on, anything else leaves it.
void text_at(int16_t column, int16_t row, int16_t cursor);

// Service 22 with CX = selector, SI = value.
void note_parameter(int16_t selector, int16_t value);

// The note parameters host_open sets: tempo 5 and length 24 make a note of
// 250 ms, octave 4 holds A 440 Hz.
constexpr int16_t kSessionTempo = 5;
constexpr int16_t kSessionOctave = 4;
constexpr int16_t kSessionNoteLength = 24;
constexpr int16_t kSessionFourth = 5;

// The character code of the host's extended glyph 0; glyph i has code
// kFirstExtendedGlyph + i.
constexpr uint8_t kFirstExtendedGlyph = 128;

// Gives extended glyph `index` the 8 x 8 shape of `rows`, top row first.
void glyph_define(int16_t index, const uint8_t rows[8]);

// Up to this many characters from keys_wait.
constexpr uint8_t kMaxKeys = 8;

// Characters of MO5 key codes (an accented key is three of them).
struct KeyText {
  uint8_t length;
  uint8_t codes[kMaxKeys];
};

// While a key is held the PC keyboard repeats it, each repeat a keystroke
// of its own. key_repeats_off hooks INT 9 so that a held key gives one
// keystroke, whatever its repeats: a new keystroke of it takes a release
// first. key_repeats_on (and host_close) take the hook out again.
void key_repeats_off();
void key_repeats_on();

// AL of service 25: 0 when no key is waiting.
uint8_t key_poll();
// The next key, or an empty text when none is waiting. Ctrl+C (code 3)
// leaves graphics mode and ends the program at once.
KeyText key_get();
// Waits, polling, until n characters (1..kMaxKeys) have come from key_get.
KeyText keys_wait(uint8_t n);

// The text channel's writers. Texts are MO5 encoded: ASCII, accented letters
// as 0x16, accent letter, base letter; codes 128..255 the extended glyphs.
void print_text(const char* text);
void print_bytes(const uint8_t* bytes, uint16_t count);
void print_newline();
// The number format: sign (space or '-'), digits, space.
void print_number(int16_t number);

}  // namespace client
