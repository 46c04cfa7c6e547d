#include "host/sound/speaker.h"

#include "api/bios_video.h"
#include "api/pc_speaker.h"
#include "host/base/bios_video.h"
#include "sys/machine.h"

namespace host {

namespace {
constexpr uint8_t kBellCharacter = 0x07;
}  // namespace

// The BIOS bell: teletype output of the bell character (INT 10h AX = 0E07h)
// sounds the BIOS beep and returns when it is over. It goes through the host's
// own BIOS video path, which before the first service 10 is INT 10h itself.
void beep() {
  sys::Regs r;
  r.ah() = api::kVideoTeletype;
  r.al() = kBellCharacter;
  bios_video(r);
}

void service_beep(sys::Regs&) {
  beep();
}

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
