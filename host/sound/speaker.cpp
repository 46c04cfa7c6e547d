/*
 * Loads the timer's divisor, low byte first, before opening the speaker gates, so the new pitch
 * sounds from the start.
 */
#include "host/sound/speaker.h"

#include "api/pc_speaker.h"
#include "sys/machine.h"

namespace host {

void speaker_on(uint16_t hertz) {
  // Zero hertz would divide by zero; the note table starts at 65.
  const uint16_t divisor = uint16_t(api::kTimerHz / hertz);
  sys::out8(api::kTimerControl, api::kChannel2SquareWave);
  sys::out8(api::kTimerChannel2, uint8_t(divisor));
  sys::out8(api::kTimerChannel2, uint8_t(divisor >> 8));
  sys::out8(api::kSystemControl, uint8_t(sys::in8(api::kSystemControl) | api::kSpeakerGates));
}

void speaker_off() {
  sys::out8(api::kSystemControl, uint8_t(sys::in8(api::kSystemControl) & ~api::kSpeakerGates));
}

}  // namespace host
