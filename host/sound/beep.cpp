#include "host/sound/beep.h"

#include "api/bios_video.h"
#include "host/base/bios_video.h"
#include "sys/regs.h"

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

}  // namespace host
