// The cost of service 3 recolouring the whole text window (8000 groups) on
// each adapter, called by a client through INT 61h as the catalogue calls
// it: the real host on a headless machine, the screen full of pixels.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "front/runner/runner.h"
#include "host/base/host_state.h"
#include "host/shell/host_main.h"
#include "pc/machine.h"
#include "sys/machine.h"

namespace {

namespace fs = std::filesystem;

sys::Regs call_service(uint8_t code, sys::Regs r = {}) {
  r.ah() = code;
  sys::int86(0x61, r);
  return r;
}

// state.range(0): 0 CGA, 1 EGA, 2 Hercules.
void BM_RecolourWindow(benchmark::State& state) {
  static const char* const kMachines[] = {"cga", "ega", "hercules"};
  const char* machine_name = kMachines[state.range(0)];
  const fs::path dir = fs::temp_directory_path() /
                       ("host_recolour_bench_" + std::to_string(getpid()) + "_" + machine_name);
  fs::create_directories(dir);
  std::ofstream(dir / "kel.BAB") << "in-process client";
  std::map<std::string, std::string> env = {{"KEL_EM_ADAPTER", machine_name},
                                            {"KEL_EM_DRIVE", dir.string()}};
  pc::Machine* machine = nullptr;
  front::RunObserver observer;
  observer.before = [&machine](pc::ProgramRuntime& r) { machine = &r.machine(); };
  auto client = [&] {
    call_service(10);
    // Pixels in every group, so that each recolour repaints a full screen.
    call_service(7);
    for (uint16_t i = 0; i < 8000; ++i) {
      sys::Regs r;
      r.si = i;
      r.al() = uint8_t(i * 37 + 1);
      call_service(2, r);
    }
    uint8_t colour = 0;
    for (auto _ : state) {
      sys::Regs r;
      r.si = uint8_t(1 + colour);
      r.cx = uint8_t(2 + colour);
      r.al() = 0xFF;
      call_service(3, r);
      colour = uint8_t((colour + 1) & 7);
    }
    call_service(29);
    return 0;
  };
  std::ostringstream out, err;
  const int status = front::run_machine(
      {&kKelEmHost, "KEL_EM.EXE"}, {}, {},
      [&env](const char* name) -> const char* {
        const auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
      },
      out, err, {{"kel.BAB", nullptr, client}}, observer);
  fs::remove_all(dir);
  if (status != 0) state.SkipWithError(("the host's run failed: " + err.str()).c_str());
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(std::string(machine_name) + ": whole-window recolours");
}

BENCHMARK(BM_RecolourWindow)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
