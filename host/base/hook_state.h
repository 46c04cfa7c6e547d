// What the system interrupt hooks keep: the vectors they replaced and the
// DOS hook's capture of the client's text channel.
#pragma once

#include <cstdint>

#include "sys/regs.h"

namespace host {

// A vector that DOS leaves to user programs: while the DOS hook is in, it
// holds the DOS vector that the hook replaced.
constexpr uint8_t kDosCopyInterrupt = 0x60;

struct HookState {
  sys::FarPtr saved_int5;
  // Every BIOS video call of the host goes through this vector while the
  // hooks are installed, so the host's own hook never sees them.
  sys::FarPtr previous_int10;
  sys::FarPtr saved_int1c;
  sys::FarPtr saved_int21;
  sys::FarPtr saved_int60;
  uint8_t int21_installed = 0x00;
  uint16_t captured_handle = 0;
  uint8_t capture_armed = 0xFF;
};

}  // namespace host
