// Service 24: one note of a tune on the PC speaker, or a rest, for the
// duration that the note parameters (service 22, selectors 2 to 5) give.
//
// Choices where the note rules give no pitch or no bound:
// - A note code other than '0' to '<', and an octave value of 32 or more
//   (those with bit 15 set among them), would index outside the frequency
//   table: the note is a rest of the same duration, so that a tune keeps its
//   time.
// - Durations beyond 65535 ms (tempo x length x 50 / 24) last 65535 ms.
#pragma once

#include <cstdint>

#include "sys/regs.h"

namespace host {

// The note parameters: the screen's service 22 sets them (selectors 2 to 5),
// the notes read them.
struct NoteParameters {
  uint16_t octave = 0;
  uint16_t fourth = 0;
  uint16_t length = 0;
  uint16_t tempo = 0;
};

// Sounds the note of MO5 note code `code` and returns when it has lasted its
// duration, with the speaker off.
void play_note(uint8_t code);

void service_play_note(sys::Regs& frame);  // 24

}  // namespace host
