// Character output on each adapter as a client pays for it: the real host on
// a headless machine, and a client in the machine's process that sends MO5
// text through service 35, one INT 61h call per byte.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/host_service_bench_rig.h"

namespace {

using host_bench::run_host;

void put_char(uint8_t byte) {
  sys::Regs r;
  r.al() = byte;
  host_bench::call_service(35, r);
}

// Printable characters, one per iteration, in page mode, so that nothing
// scrolls: the drawing of one glyph and the cursor's move.
void BM_PutCharPrintable(benchmark::State& state) {
  run_host(state.range(0), [&] {
    put_char(0x1B);
    put_char(0x7A);
    uint8_t c = 0x21;
    for (auto _ : state) {
      put_char(c);
      c = c == 0x7E ? 0x21 : uint8_t(c + 1);
    }
  });
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("characters");
}

// A full screen of text per iteration, 25 rows of 40 characters, with the
// window scrolling a row every 40 characters once the cursor has reached
// the bottom.
void BM_FullScreenWithScrolling(benchmark::State& state) {
  constexpr int kCharacters = 25 * 40;
  run_host(state.range(0), [&] {
    for (auto _ : state) {
      for (int i = 0; i < kCharacters; ++i) put_char(uint8_t(0x21 + i % 94));
    }
  });
  state.SetItemsProcessed(state.iterations() * kCharacters);
  state.SetLabel("characters");
}

BENCHMARK(BM_PutCharPrintable)->ArgName("adapter")->Arg(4)->Arg(13)->Arg(7);
BENCHMARK(BM_FullScreenWithScrolling)
    ->ArgName("adapter")
    ->Arg(4)
    ->Arg(13)
    ->Arg(7)
    ->Unit(benchmark::kMillisecond);

}  // namespace
