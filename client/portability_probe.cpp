// Compiled for 16-bit real mode by the portability check until the client has
// code of its own: it uses the target interface the way the client will.
#include <cstdint>
#include <limits>
#include <type_traits>

#include "sys/machine.h"
#include "sys/program.h"

namespace {

SYS_INTERRUPT_HANDLER(probe_handler) { frame.al() = uint8_t(frame.ah() + 1); }

int probe_main() {
  sys::Regs r;
  r.ah() = 0x0F;
  sys::int86(0x10, r);
  const sys::FarPtr entry = sys::entry_address(&probe_handler);
  static_assert(std::numeric_limits<uint16_t>::max() == 0xFFFF);
  static_assert(std::is_trivially_copyable_v<sys::Regs>);
  return entry.is_null() ? 1 : r.al();
}

struct ProbeFarData {
  uint8_t plane[16] = {};
};

}  // namespace

SYS_DEFINE_PROGRAM(kClientPortabilityProbe, "probe", &probe_main, ProbeFarData);
