// The frequencies of the notes: five octaves of twelve semitones, C of octave
// 2 (index 0) to B of octave 6 (index 59), A of octave 4 at 440 Hz.
#pragma once

#include <cstdint>

namespace host {

constexpr uint8_t kNoteCount = 60;

// In hertz; `index` below kNoteCount.
uint16_t note_frequency(uint8_t index);

}  // namespace host
