// Services 6 and 13 on a full-screen block, on each adapter, called as the
// dispatcher calls them. The screen holds random bytes in both planes, so
// that nearly every item is a literal: the longest block the screen gives.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>

#include "bench/host_screen_bench_rig.h"
#include "host/base/host_options.h"
#include "host/base/host_state.h"
#include "host/blocks/block_services.h"
#include "host/screen/adapters/adapter_ops.h"

namespace {

// The client's buffer: a segment of its own, beyond the host's far data.
constexpr uint16_t kBufferSegment = 0x3000;

// The adapter's routines and colours as service 10 leaves them, and a screen
// of random groups.
void set_up(host::HostData& h, uint16_t adapter) {
  static_assert(0x1010 + sizeof(host::HostData) / 16 < kBufferSegment);
  h.shell.options.adapter = adapter;
  h.backend = host::backend_for(adapter, false);
  for (uint8_t c = 0; c < 16; ++c) {
    h.screen.colour_map[c] = adapter == host::kCga ? std::array<uint8_t, 4>{0, 2, 1, 3}[c % 4] : c;
  }
  std::mt19937 random(6);
  for (uint16_t i = 0; i < host::kPlaneSize; ++i) {
    h.planes.forme[i] = uint8_t(random());
    h.planes.couleur[i] = uint8_t(random());
  }
}

sys::Regs full_screen() {
  sys::Regs r;
  r.ds = kBufferSegment;
  r.si = 0;
  r.di = 0xFFFF;
  r.bx = 0x0101;  // column 1, row 1
  r.cx = 0x2819;  // 40 x 25 cells
  return r;
}

void report(benchmark::State& state, uint16_t block_length) {
  state.SetBytesProcessed(int64_t(state.iterations()) * block_length);
  state.SetLabel(std::to_string(block_length) + "-byte blocks");
}

// state.range(0): the adapter (4, 7, 13).
void BM_SaveFullScreenBlock(benchmark::State& state) {
  const auto adapter = uint16_t(state.range(0));
  uint16_t length = 0;
  host_bench::run_on_screen(adapter, "host blocks bench", [&](host::HostData& h) {
    set_up(h, adapter);
    for (auto _ : state) {
      sys::Regs r = full_screen();
      host::service_save_block(r);
      length = r.ax;
    }
  });
  if (length == 0) state.SkipWithError("the block did not fit its buffer");
  report(state, length);
}

// With `planes_only` the routine set of no adapter is used: the decoder and
// the planes alone, without the cost of showing 8000 groups.
void draw_full_screen(benchmark::State& state, uint16_t adapter, bool planes_only) {
  uint16_t length = 0;
  host_bench::run_on_screen(adapter, "host blocks bench", [&](host::HostData& h) {
    set_up(h, adapter);
    sys::Regs saved = full_screen();
    host::service_save_block(saved);
    length = saved.ax;
    if (planes_only) h.backend = host::kNoBackend;
    for (auto _ : state) {
      sys::Regs r = full_screen();
      host::service_draw_block(r);
    }
  });
  if (length == 0) state.SkipWithError("the block did not fit its buffer");
  report(state, length);
}

void BM_DrawFullScreenBlock(benchmark::State& state) {
  draw_full_screen(state, uint16_t(state.range(0)), false);
}

void BM_DrawFullScreenBlockPlanesOnly(benchmark::State& state) {
  draw_full_screen(state, host::kEga, true);
}

BENCHMARK(BM_SaveFullScreenBlock)
    ->ArgName("adapter")
    ->Arg(host::kCga)
    ->Arg(host::kEga)
    ->Arg(host::kHercules)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawFullScreenBlock)
    ->ArgName("adapter")
    ->Arg(host::kCga)
    ->Arg(host::kEga)
    ->Arg(host::kHercules)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawFullScreenBlockPlanesOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
