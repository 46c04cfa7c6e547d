// What a client of the rig can see of the host that serves it: the host's
// record in machine memory (read only) and the BIOS data the host works on.
#pragma once

#include <cstdint>

#include "host/base/host_state.h"
#include "pc/machine.h"
#include "sys/machine.h"
#include "sys/program.h"

namespace host_test {

// The host's far data starts right after its PSP, which DOS made 256 bytes
// long; a child's PSP names its parent's at offset 16h.
inline const host::HostData& host_record(pc::Machine& m) {
  const uint16_t host_psp = sys::peek16(sys::far_ptr(sys::psp_segment(), 0x16));
  return *reinterpret_cast<const host::HostData*>(m.memory().bytes() +
                                                  (uint32_t{host_psp} + 16) * 16);
}

// Keys in the BIOS keyboard buffer: its head and tail words at 0040:001A and
// 0040:001C chase each other round 16 words.
inline int bios_keys_waiting() {
  const uint16_t head = sys::peek16(sys::far_ptr(0x0040, 0x001A));
  const uint16_t tail = sys::peek16(sys::far_ptr(0x0040, 0x001C));
  return ((tail - head + 32) % 32) / 2;
}

}  // namespace host_test
