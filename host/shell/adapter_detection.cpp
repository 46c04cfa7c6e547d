/*
 * Probes the video BIOS in two steps, the current mode first, so monochrome text mode settles on
 * Hercules before EGA is tried.
 */
#include "host/shell/adapter_detection.h"

#include "api/bios_video.h"
#include "api/interrupts.h"
#include "host/base/host_options.h"
#include "sys/machine.h"

namespace host {

uint16_t detect_adapter() {
  sys::Regs r;
  r.ah() = api::kVideoGetMode;
  sys::int86(api::kVideoInterrupt, r);
  if (r.al() == api::kVideoModeMonochromeText) return kHercules;
  r = sys::Regs{};
  r.ah() = api::kVideoAlternateSelect;
  r.bl() = api::kEgaInformation;
  // A BIOS without this call leaves CX at 0xFFFF; an EGA one overwrites it.
  r.cx = 0xFFFF;
  sys::int86(api::kVideoInterrupt, r);
  if (r.cx != 0xFFFF) return kEga;
  return kCga;
}

}  // namespace host
