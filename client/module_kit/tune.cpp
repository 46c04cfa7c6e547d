/*
 * Sounds notes in order through the host's note parameters, which outlast a note, so the session's
 * octave and length are put back at the end.
 */
#include "client/module_kit/tune.h"

#include "api/host_services.h"
#include "client/binding/host_binding.h"
#include "client/binding/service_calls.h"

namespace client {

void play_tune(const TuneStep* steps, uint8_t count) {
  for (uint8_t i = 0; i < count; ++i) {
    note_parameter(api::kNoteOctave, steps[i].octave);
    note_parameter(api::kNoteLength, steps[i].length);
    play_note(steps[i].code);
  }
  note_parameter(api::kNoteOctave, kSessionOctave);
  note_parameter(api::kNoteLength, kSessionNoteLength);
}

}  // namespace client
