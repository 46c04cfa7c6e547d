// Opening and closing the client's session with the host.
#include "api/host_services.h"
#include "client/binding/binding_state.h"
#include "client/binding/host_binding.h"
#include "client/binding/service_calls.h"
#include "client/binding/text_channel.h"

namespace client {

namespace {

struct NoteParameter {
  int16_t selector;
  int16_t value;
};

// The note parameters of the host's sound, set at every open in this order.
constexpr NoteParameter kNoteParameters[] = {{api::kNoteTempo, kSessionTempo},
                                             {api::kNoteOctave, kSessionOctave},
                                             {api::kNoteLength, kSessionNoteLength},
                                             {api::kNoteFourth, kSessionFourth}};

}  // namespace

uint16_t host_open() {
  call_service(api::kServiceEnterGraphics, api::kEnterGraphicsWithDosHook);
  // The host captures the first file created after its DOS hook went in,
  // so the channel must be the next file the client creates or opens.
  const uint16_t error = channel_open();
  if (error != 0) return error;
  for (const NoteParameter& p : kNoteParameters) note_parameter(p.selector, p.value);
  return 0;
}

void host_close() {
  // The hook must not outlive the program, whichever way it ends.
  key_repeats_on();
  call_service(api::kServiceLeaveGraphics);
  // The DOS hook has gone, so this close reaches DOS.
  channel_close();
}

void note_parameter(int16_t selector, int16_t value) {
  exchange_state(uint16_t(selector), value);
}

}  // namespace client
