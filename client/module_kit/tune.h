// Short tunes of the activity modules: a note for a right answer, a few for
// a round won.
#pragma once

#include <cstdint>

namespace client {

// One note of a tune: its code for service 24 ('1'..'<' the semitones C..B,
// '0' a rest), its octave as note parameter 2 takes it (16 the lowest .. 1
// the highest; 4 holds A 440 Hz) and its length as note parameter 4 (24 the
// session's note, 250 ms).
struct TuneStep {
  uint8_t code;
  uint8_t octave;
  uint8_t length;
};

// The steps played one after the other; then the octave and the length are
// the session's again, as host_open sets them.
void play_tune(const TuneStep* steps, uint8_t count);

}  // namespace client
