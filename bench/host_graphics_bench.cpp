// The graphics services on each adapter as a client pays for them, one INT
// 61h call each: points, short lines, the screen's diagonal, the full-width
// horizontal run and circles. range(0) is the adapter (4 CGA, 13 EGA, 7
// Hercules).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/host_service_bench_rig.h"

namespace {

using host_bench::call_service;
using host_bench::run_host;

void point(uint16_t x, uint8_t y) {
  sys::Regs r;
  r.si = x;
  r.cl() = y;
  call_service(5, r);
}

void line_to(uint16_t x, uint8_t y) {
  sys::Regs r;
  r.si = x;
  r.cl() = y;
  call_service(12, r);
}

void circle(uint16_t xc, uint16_t yc, uint16_t radius) {
  sys::Regs r;
  r.si = xc;
  r.cx = yc;
  r.bx = radius;
  call_service(34, r);
}

// A point per iteration, moving over the whole screen.
void BM_Point(benchmark::State& state) {
  run_host(state.range(0), [&] {
    uint32_t i = 0;
    for (auto _ : state) {
      point(uint16_t(i % 320), uint8_t(i / 320 % 200));
      i += 7;
    }
  });
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("points");
}

// Lines of 8 pixels, each from where the last one ended.
void BM_ShortLine(benchmark::State& state) {
  run_host(state.range(0), [&] {
    point(100, 100);
    bool out = true;
    for (auto _ : state) {
      line_to(out ? 107 : 100, out ? 103 : 100);
      out = !out;
    }
  });
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("lines");
}

// The diagonal from corner to corner, 319 points, one way and back.
void BM_DiagonalLine(benchmark::State& state) {
  run_host(state.range(0), [&] {
    point(0, 0);
    bool down = true;
    for (auto _ : state) {
      line_to(down ? 319 : 0, down ? 199 : 0);
      down = !down;
    }
  });
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("lines");
}

// A line across the screen's width: the horizontal run, 40 groups.
void BM_HorizontalLine(benchmark::State& state) {
  run_host(state.range(0), [&] {
    point(0, 100);
    bool right = true;
    for (auto _ : state) {
      line_to(right ? 319 : 0, 100);
      right = !right;
    }
  });
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("lines");
}

// range(1): the radius.
void BM_Circle(benchmark::State& state) {
  run_host(state.range(0), [&] {
    for (auto _ : state) circle(160, 100, uint16_t(state.range(1)));
  });
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("circles");
}

void adapters(benchmark::internal::Benchmark* b) {
  b->ArgName("adapter")->Arg(4)->Arg(13)->Arg(7);
}

BENCHMARK(BM_Point)->Apply(adapters);
BENCHMARK(BM_ShortLine)->Apply(adapters);
BENCHMARK(BM_DiagonalLine)->Apply(adapters)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HorizontalLine)->Apply(adapters)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Circle)
    ->ArgNames({"adapter", "radius"})
    ->ArgsProduct({{4, 13, 7}, {10, 90}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
