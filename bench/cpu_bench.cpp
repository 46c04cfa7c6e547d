// The processor that runs the DOS programs: guest instructions a second on
// compiled C++ code (WORKLOAD.EXE, built by the DOS build), and the cost of
// a guest INT that reaches a native routine and of a port read.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pc/cpu/cpu.h"
#include "pc/dos/dos.h"
#include "pc/link/builtin_launcher.h"
#include "pc/machine.h"
#include "pc/runtime/guest_launcher.h"
#include "pc/runtime/program_end.h"
#include "pc/runtime/program_runtime.h"

namespace {

namespace fs = std::filesystem;

// A machine with DOS on a drive of its own, that runs DOS programs.
struct DosMachine {
  DosMachine() : drive(fs::temp_directory_path() / ("cpu_bench_" + std::to_string(getpid()))) {
    fs::create_directories(drive);
    dos.install();
  }
  ~DosMachine() { fs::remove_all(drive); }

  // Writes a .COM program of these bytes and runs it.
  void run_com(const std::vector<uint8_t>& code) {
    const fs::path file = drive / "LOOP.COM";
    {
      std::FILE* f = std::fopen(file.c_str(), "wb");
      std::fwrite(code.data(), 1, code.size(), f);
      std::fclose(f);
    }
    dos.start_program(guests, file.string(), "C:\\LOOP.COM", "", {});
  }

  fs::path drive;
  pc::Machine m;
  pc::ProgramRuntime programs{m};
  pc::GuestLauncher guests{programs};
  pc::Dos dos{m, drive, guests};
};

#ifdef WORKLOAD_PATH
void BM_CompiledCodeOnTheProcessor(benchmark::State& state) {
  DosMachine dm;
  uint64_t instructions = 0;
  for (auto _ : state) {
    const uint64_t before = dm.m.cpu().instructions();
    const pc::LaunchResult r =
        dm.dos.start_program(dm.guests, WORKLOAD_PATH, "C:\\WORKLOAD.EXE", "", {});
    if (r.dos_error != 0) state.SkipWithError("WORKLOAD.EXE did not start");
    instructions += dm.m.cpu().instructions() - before;
  }
  state.counters["instructions/s"] =
      benchmark::Counter(double(instructions), benchmark::Counter::kIsRate);
  state.counters["instructions/run"] = double(instructions) / double(state.iterations());
}
BENCHMARK(BM_CompiledCodeOnTheProcessor)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

// MOV CX,0; a: <op operand>; LOOP a; INT 20h: 65,536 times a two-byte
// instruction.
std::vector<uint8_t> loop_of(uint8_t op, uint8_t operand) {
  return {0xB9, 0x00, 0x00, op, operand, 0xE2, 0xFC, 0xCD, 0x20};
}

void BM_GuestIntToANativeRoutine(benchmark::State& state) {
  DosMachine dm;
  dm.m.set_vector(
      0x61, dm.m.add_routine("bench service", [](sys::Regs& f) { f.ax = uint16_t(f.ax + 1); }));
  const std::vector<uint8_t> code = loop_of(0xCD, 0x61);  // INT 61h
  for (auto _ : state) dm.run_com(code);
  state.SetItemsProcessed(state.iterations() * 65536);
  state.counters["ns/INT"] =
      benchmark::Counter(double(state.iterations()) * 65536,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GuestIntToANativeRoutine)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GuestPortRead(benchmark::State& state) {
  DosMachine dm;
  const std::vector<uint8_t> code = loop_of(0xE4, 0x21);  // IN AL,21h
  for (auto _ : state) dm.run_com(code);
  state.SetItemsProcessed(state.iterations() * 65536);
}
BENCHMARK(BM_GuestPortRead)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
