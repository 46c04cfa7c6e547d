// Character output on each adapter as a client pays for it: the real host on
// a headless machine, and a client in the machine's process that sends MO5
// text through service 35, one INT 61h call per byte.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "front/runner/runner.h"
#include "host/shell/host_main.h"
#include "sys/machine.h"

namespace {

namespace fs = std::filesystem;

const char* adapter_name(int64_t adapter) {
  switch (adapter) {
    case 4:
      return "cga";
    case 7:
      return "hercules";
    default:
      return "ega";
  }
}

void put_char(uint8_t byte) {
  sys::Regs r;
  r.ah() = 35;
  r.al() = byte;
  sys::int86(0x61, r);
}

// Runs the host on the adapter with `body` as its client, after service 10.
void run_host(int64_t adapter, const std::function<void()>& body) {
  const fs::path dir = fs::temp_directory_path() / ("host_text_bench_" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "kel.BAB") << "in-process client";
  const std::map<std::string, std::string> env = {{"KEL_EM_ADAPTER", adapter_name(adapter)},
                                                  {"KEL_EM_DRIVE", dir.string()}};
  const std::vector<front::BuiltinProgram> builtins = {{"kel.BAB", nullptr, [&] {
                                                          sys::Regs r;
                                                          r.ah() = 10;
                                                          sys::int86(0x61, r);
                                                          body();
                                                          return 0;
                                                        }}};
  std::ostringstream out, err;
  front::run_machine(
      {&kKelEmHost, "KEL_EM.EXE"}, {}, {},
      [&env](const char* name) -> const char* {
        const auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
      },
      out, err, builtins);
  fs::remove_all(dir);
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
