#include "host/shell/adapter_detection.h"

#include "host/shell/host_options.h"
#include "sys/machine.h"

namespace host {

uint16_t detect_adapter() {
  sys::Regs r;
  r.ah() = 0x0F;  // current video mode
  sys::int86(0x10, r);
  if (r.al() == 7) return kHercules;
  r = sys::Regs{};
  r.ah() = 0x12;  // EGA information: only an EGA-class BIOS changes CX
  r.bl() = 0x10;
  r.cx = 0xFFFF;
  sys::int86(0x10, r);
  if (r.cx != 0xFFFF) return kEga;
  return kCga;
}

}  // namespace host
