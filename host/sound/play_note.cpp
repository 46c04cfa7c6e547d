#include "host/sound/play_note.h"

#include "host/base/host_state.h"
#include "host/sound/note_table.h"
#include "host/sound/note_wait.h"
#include "host/sound/speaker.h"

namespace host {

namespace {

constexpr uint8_t kRest = '0';
constexpr uint8_t kFirstNote = '1';  // C
constexpr uint8_t kLastNote = '<';   // B
constexpr uint8_t kSemitones = 12;
// The octave value 16 gives the table's lowest octave: 4 halvings.
constexpr uint8_t kLowestOctaveHalvings = 4;
constexpr int16_t kNoPitch = -1;

// tempo x length x 50 / 24 ms, limited to what a word holds: any product
// above 31457 gives more than 65535.
constexpr uint32_t kLongestProduct = 31457;
constexpr uint16_t kLongestNote = 0xFFFF;

// How many times the octave value halves before it is 0, less one; 0 for 0
// and 1. The value is unsigned, so bit 15 ends the count too.
uint8_t halvings(uint16_t octave_value) {
  uint8_t k = 0;
  while (octave_value > 1) {
    octave_value = uint16_t(octave_value >> 1);
    ++k;
  }
  return k;
}

int16_t note_index(uint8_t code, uint16_t octave_value) {
  if (code < kFirstNote || code > kLastNote) return kNoPitch;
  const uint8_t k = halvings(octave_value);
  if (k > kLowestOctaveHalvings) return kNoPitch;
  return int16_t(code - kFirstNote + kSemitones * (kLowestOctaveHalvings - k));
}

uint16_t note_duration(uint16_t tempo, uint16_t length) {
  const uint32_t product = uint32_t{tempo} * length;
  if (product > kLongestProduct) return kLongestNote;
  return uint16_t(product * 50 / 24);
}

}  // namespace

void play_note(uint8_t code) {
  const NoteParameters& notes = state().notes;
  const int16_t index = code == kRest ? kNoPitch : note_index(code, notes.octave);
  if (index != kNoPitch) speaker_on(note_frequency(uint8_t(index)));
  wait_milliseconds(note_duration(notes.tempo, notes.length));
  speaker_off();
}

void service_play_note(sys::Regs& frame) {
  play_note(frame.al());
}

}  // namespace host
