#include "host/sound/beep.h"

#include "host/shell/bios_video.h"
#include "sys/regs.h"

namespace host {

// The BIOS bell: teletype output of the bell character (INT 10h AX = 0E07h)
// sounds the BIOS beep and returns when it is over. It goes through the host's
// own BIOS video path, which before the first service 10 is INT 10h itself.
void beep() {
  sys::Regs r;
  r.ax = 0x0E07;
  bios_video(r);
}

}  // namespace host
