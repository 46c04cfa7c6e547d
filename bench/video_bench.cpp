// The cost of the display adapters' two hot paths: the host's EGA group (a
// program's port writes to the graphics controller and two writes to the
// planes) and drawing one frame of the picture.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "pc/machine.h"
#include "pc/runtime/program_runtime.h"
#include "pc/video/picture.h"
#include "pc/video/video_adapter.h"
#include "sys/machine.h"

namespace {

constexpr uint16_t kSequencerIndex = 0x3C4;
constexpr uint16_t kSequencerData = 0x3C5;
constexpr uint16_t kGcIndex = 0x3CE;
constexpr uint16_t kGcData = 0x3CF;

void gc(uint8_t index, uint8_t value) {
  sys::out8(kGcIndex, index);
  sys::out8(kGcData, value);
}

// One 8-pixel group in fg on bg, as the host's EGA routine shows it.
void ega_group(uint8_t forme, uint8_t fg, uint8_t bg, uint16_t offset) {
  sys::out8(kSequencerIndex, 2);
  gc(3, 0);
  gc(5, 0);
  gc(1, uint8_t(~(fg ^ bg)));
  gc(0, uint8_t(fg & bg));
  gc(8, 0xFF);
  sys::out8(kSequencerData, 0xFF);
  sys::poke8(sys::far_ptr(0xA000, offset), forme);
  sys::out8(kSequencerData, uint8_t(~fg & bg));
  sys::poke8(sys::far_ptr(0xA000, offset), uint8_t(~forme));
  gc(1, 0);
  sys::out8(kSequencerData, 0xFF);
}

void BM_EgaTwoWriteGroup(benchmark::State& state) {
  pc::Machine m({.adapter = pc::AdapterKind::kEga});
  m.video().set_mode(0x0D, true);
  pc::ProgramRuntime(m).run_function(
      "bench",
      [&] {
        uint16_t offset = 0;
        uint8_t n = 0;
        for (auto _ : state) {
          ega_group(n, uint8_t(n & 15), uint8_t((n >> 4) & 15), offset);
          offset = uint16_t((offset + 1) % 8000);
          ++n;
        }
        return 0;
      },
      0x1000);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EgaTwoWriteGroup);

// A screen of varied pixels, so the picture is not drawn from one value.
void fill_pseudo_random(pc::Machine& m, uint32_t base, uint32_t size) {
  uint32_t x = 12345;
  for (uint32_t i = 0; i < size; ++i) {
    x = x * 1103515245u + 12345u;
    m.memory().write8(base + i, uint8_t(x >> 16));
  }
}

void picture_benchmark(benchmark::State& state, pc::Machine& m) {
  pc::Picture picture;
  for (auto _ : state) {
    m.video().render(picture);
    benchmark::DoNotOptimize(picture.pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_PictureEgaMode0D(benchmark::State& state) {
  pc::Machine m({.adapter = pc::AdapterKind::kEga});
  m.video().set_mode(0x0D, true);
  // Through the map mask, a different pattern in each plane.
  for (uint8_t p = 0; p < 4; ++p) {
    m.io().write8(kSequencerIndex, 2);
    m.io().write8(kSequencerData, uint8_t(1 << p));
    fill_pseudo_random(m, 0xA0000 + p, 8000);
  }
  picture_benchmark(state, m);
}
BENCHMARK(BM_PictureEgaMode0D);

void BM_PictureCgaMode4(benchmark::State& state) {
  pc::Machine m({.adapter = pc::AdapterKind::kCga});
  m.video().set_mode(4, true);
  fill_pseudo_random(m, 0xB8000, 0x4000);
  picture_benchmark(state, m);
}
BENCHMARK(BM_PictureCgaMode4);

void BM_PictureHerculesGraphics(benchmark::State& state) {
  pc::Machine m({.adapter = pc::AdapterKind::kHercules});
  m.io().write8(0x3BF, 0x01);
  m.io().write8(0x3B8, 0x0A);
  fill_pseudo_random(m, 0xB0000, 0x8000);
  picture_benchmark(state, m);
}
BENCHMARK(BM_PictureHerculesGraphics);

}  // namespace
