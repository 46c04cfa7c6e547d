// The cost of scrolling the whole text window, by character rows and pixel
// line by pixel line, on each adapter: the host's scroll_text_window run in the
// machine's process, with the planes full and every group drawn.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/host_screen_bench_rig.h"
#include "host/base/host_options.h"
#include "host/base/host_state.h"
#include "host/screen/adapters/adapter_ops.h"
#include "host/screen/planes/scroll.h"

namespace {

// state.range(0): the adapter (4, 7, 13); state.range(1): 1 for smooth.
void BM_ScrollWindow(benchmark::State& state) {
  const auto adapter = uint16_t(state.range(0));
  const bool smooth = state.range(1) != 0;
  host_bench::run_on_screen(adapter, "host scroll bench", [&](host::HostData& h) {
    h.shell.options.adapter = adapter;
    h.backend = host::backend_for(adapter, false);
    host::ScreenState& s = h.screen;
    s.text_window_top = 0;
    s.text_window_bottom = 24;
    s.text_window_start = 0;
    s.text_window_end = 8000;
    s.attribute = 0x30;
    s.mapped_fg = 3;
    s.mapped_bg = 1;
    s.cursor_row = 24;
    s.cursor_column = 1;
    s.smooth_scroll = smooth ? 0xFF : 0x00;
    for (uint16_t i = 0; i < host::kPlaneSize; ++i) {
      h.planes.forme[i] = uint8_t(i * 37);
      h.planes.couleur[i] = 0x31;
      host::ops(h).draw_byte(h.planes.forme[i], 3, 1, i);
    }
    for (auto _ : state) host::scroll_text_window();
  });
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(smooth ? "smooth scrolls" : "scrolls by rows");
}
BENCHMARK(BM_ScrollWindow)
    ->ArgNames({"adapter", "smooth"})
    ->ArgsProduct({{host::kCga, host::kEga, host::kHercules}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
