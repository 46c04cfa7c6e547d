// The cost of showing every group of the screen once through draw_byte, as a
// recolouring of the whole window does, on each adapter.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <new>

#include "host/screen/adapter_ops.h"
#include "host/screen/screen_state.h"
#include "host/shell/host_options.h"
#include "host/shell/host_state.h"
#include "pc/machine.h"
#include "sys/machine.h"

namespace {

constexpr uint16_t kPsp = 0x1000;
constexpr uint16_t kFarData = 0x1010;

// state.range(0): the adapter (4, 7, 13). The Hercules memory is written
// whatever mode the card shows, so no mode is set.
void BM_DrawEveryGroup(benchmark::State& state) {
  const auto adapter = uint16_t(state.range(0));
  const pc::AdapterKind kind = adapter == host::kCga        ? pc::AdapterKind::kCga
                               : adapter == host::kHercules ? pc::AdapterKind::kHercules
                                                            : pc::AdapterKind::kEga;
  pc::Machine m({.adapter = kind});
  new (m.memory().bytes() + kFarData * 16) host::HostData();
  m.run_function(
      "host groups bench",
      [&] {
        if (adapter != host::kHercules) {
          sys::Regs r;
          r.ax = adapter == host::kCga ? 0x0004 : 0x000D;
          sys::int86(0x10, r);
        }
        host::HostData& h = host::state();
        const host::AdapterOps ops = host::adapter_ops_for(adapter, false);
        uint8_t n = 0;
        for (auto _ : state) {
          for (uint16_t i = 0; i < host::kPlaneSize; ++i) {
            ops.draw_byte(h.planes.forme[i], uint8_t(n & 3), uint8_t((n >> 2) & 3), i);
          }
          ++n;
        }
        return 0;
      },
      kPsp, kFarData, uint16_t(sizeof(host::HostData)));
  state.SetItemsProcessed(state.iterations() * host::kPlaneSize);
  state.SetLabel("groups");
}

BENCHMARK(BM_DrawEveryGroup)
    ->ArgName("adapter")
    ->Arg(host::kCga)
    ->Arg(host::kEga)
    ->Arg(host::kHercules)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
