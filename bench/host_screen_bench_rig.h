// The host's screen code run in the machine's process, without the shell and
// without INT 61h: a program whose far data is the host's record, on a fresh
// machine of one adapter, in its graphics mode.
#pragma once

#include <cstdint>
#include <functional>
#include <new>

#include "host/base/host_options.h"
#include "host/base/host_state.h"
#include "host/screen/adapters/hercules/graphics_mode.h"
#include "pc/machine.h"
#include "pc/runtime/program_runtime.h"
#include "sys/machine.h"

namespace host_bench {

// `adapter` is the host's number for it: 4, 7 or 13.
inline void run_on_screen(uint16_t adapter, const char* name,
                          const std::function<void(host::HostData&)>& body) {
  constexpr uint16_t kPsp = 0x1000;
  constexpr uint16_t kFarData = 0x1010;
  const pc::AdapterKind kind = adapter == host::kCga        ? pc::AdapterKind::kCga
                               : adapter == host::kHercules ? pc::AdapterKind::kHercules
                                                            : pc::AdapterKind::kEga;
  pc::Machine m({.adapter = kind});
  new (m.memory().bytes() + kFarData * 16) host::HostData();
  pc::ProgramRuntime(m).run_function(
      name,
      [&] {
        if (adapter == host::kHercules) {
          host::set_hercules_graphics();
        } else {
          sys::Regs r;
          r.ax = adapter == host::kCga ? 0x0004 : 0x000D;
          sys::int86(0x10, r);
        }
        body(host::state());
        return 0;
      },
      kPsp, kFarData, uint16_t(sizeof(host::HostData)));
}

}  // namespace host_bench
