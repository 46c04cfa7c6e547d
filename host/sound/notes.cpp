#include "host/sound/notes.h"

#include "api/bios_system.h"
#include "api/bios_time.h"
#include "api/interrupts.h"
#include "host/base/host_state.h"
#include "host/sound/speaker.h"
#include "sys/machine.h"

namespace host {

namespace {

// The frequencies of the notes: five octaves of twelve semitones, C of octave
// 2 (index 0) to B of octave 6 (index 59), A of octave 4 at 440 Hz.
constexpr uint8_t kNoteCount = 60;

constexpr uint16_t kFrequencies[kNoteCount] = {
    // C    C#    D     D#    E     F     F#    G     G#    A     A#    B
    65,   69,   73,   78,   82,   87,   93,   98,   104,  110,  117,  123,   // octave 2
    131,  139,  147,  156,  165,  175,  185,  196,  208,  220,  233,  247,   // octave 3
    262,  277,  294,  311,  330,  349,  370,  392,  415,  440,  466,  494,   // octave 4
    523,  554,  587,  622,  659,  698,  740,  784,  831,  880,  932,  988,   // octave 5
    1047, 1109, 1175, 1245, 1319, 1397, 1480, 1568, 1661, 1760, 1865, 1976,  // octave 6
};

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

constexpr uint32_t kMicrosecondsPerMillisecond = 1000;

// A tick is 65536 / 1193182 s, 54.925 ms: ticks = ms x 1193 / 65536, rounded
// up, within 0.02 % and without leaving 32 bits.
constexpr uint32_t kTicksPerMsNumerator = 1193;
constexpr uint32_t kTicksPerMsDenominator = 65536;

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

// The AT BIOS's wait, to the millisecond; false when this BIOS has none.
bool bios_wait(uint16_t milliseconds) {
  const uint32_t microseconds = uint32_t{milliseconds} * kMicrosecondsPerMillisecond;
  sys::Regs r;
  r.ah() = api::kSystemWait;
  r.cx = uint16_t(microseconds >> 16);
  r.dx = uint16_t(microseconds);
  sys::int86(api::kSystemServicesInterrupt, r);
  return !r.carry();
}

// Without it, the BIOS clock's ticks, which come while interrupts are on.
void wait_ticks(uint16_t milliseconds) {
  const uint32_t ticks =
      (uint32_t{milliseconds} * kTicksPerMsNumerator + kTicksPerMsDenominator - 1) /
      kTicksPerMsDenominator;
  const uint32_t start = api::bios_tick_count();
  while (api::ticks_between(start, api::bios_tick_count()) < ticks) {
  }
}

// The wait of a note: the time passes with interrupts enabled, so that the
// timer tick's work and the mouse go on while the note sounds; the interrupt
// flag comes back as it was.
void wait_milliseconds(uint16_t milliseconds) {
  if (milliseconds == 0) return;
  const bool interrupts_were_on = sys::interrupts_enabled();
  sys::enable_interrupts();
  if (!bios_wait(milliseconds)) wait_ticks(milliseconds);
  if (!interrupts_were_on) sys::disable_interrupts();
}

}  // namespace

void play_note(uint8_t code) {
  const NoteParameters& notes = state().notes;
  const int16_t index = code == kRest ? kNoPitch : note_index(code, notes.octave);
  if (index != kNoPitch) speaker_on(kFrequencies[index]);
  wait_milliseconds(note_duration(notes.tempo, notes.length));
  speaker_off();
}

void service_play_note(sys::Regs& frame) {
  play_note(frame.al());
}

}  // namespace host
