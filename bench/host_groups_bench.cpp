// The cost of showing every group of the screen once through draw_byte, as a
// recolouring of the whole window does, on each adapter.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/host_screen_bench_rig.h"
#include "host/base/host_options.h"
#include "host/base/host_state.h"
#include "host/screen/adapters/adapter_ops.h"
#include "host/screen/screen_state.h"

namespace {

// state.range(0): the adapter (4, 7, 13).
void BM_DrawEveryGroup(benchmark::State& state) {
  const auto adapter = uint16_t(state.range(0));
  host_bench::run_on_screen(adapter, "host groups bench", [&](host::HostData& h) {
    const host::AdapterOps& ops = host::backend_ops(host::backend_for(adapter, false));
    uint8_t n = 0;
    for (auto _ : state) {
      for (uint16_t i = 0; i < host::kPlaneSize; ++i) {
        ops.draw_byte(h.planes.forme[i], uint8_t(n & 3), uint8_t((n >> 2) & 3), i);
      }
      ++n;
    }
  });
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
