// The hard copy of a full screen, as service 32 runs it in the machine's
// process on the virtual clock: 8246 bytes (32486 with double size), each
// through INT 17h twice (the status, then the byte), to a printer whose paper
// costs nothing, so that what is measured is the host, the BIOS and the port.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "host/base/host_state.h"
#include "host/printer/hard_copy.h"
#include "pc/devices/printer.h"
#include "pc/devices/printer_sink.h"
#include "pc/devices/printout_sink.h"
#include "pc/machine.h"
#include "pc/runtime/program_runtime.h"
#include "sys/machine.h"

namespace {

class CountingPaper final : public pc::PrinterSink {
 public:
  explicit CountingPaper(uint64_t& bytes) : bytes_(bytes) {}
  void put(uint8_t) override { ++bytes_; }

 private:
  uint64_t& bytes_;
};

// Prints a screen whose groups differ, once an iteration, on a printer whose
// paper is `paper`; `bytes` counts what it took.
void print_screens(benchmark::State& state, uint8_t double_size,
                   std::unique_ptr<pc::PrinterSink> paper, const uint64_t& bytes) {
  constexpr uint16_t kPsp = 0x1000;
  constexpr uint16_t kFarData = 0x1010;
  pc::Machine m;
  m.printer(0).attach(std::move(paper));
  new (m.memory().bytes() + kFarData * 16) host::HostData();
  bool printed = true;
  pc::ProgramRuntime(m).run_function(
      "host hard copy bench",
      [&] {
        host::HostData& h = host::state();
        for (uint16_t i = 0; i < host::kPlaneSize; ++i) h.planes.forme[i] = uint8_t(i * 37);
        // As the dispatcher runs every service.
        sys::enable_interrupts();
        for (auto _ : state) printed = printed && host::hard_copy(double_size) == 0;
        return 0;
      },
      kPsp, kFarData, uint16_t(sizeof(host::HostData)));
  if (!printed) state.SkipWithError("the printer did not take the page");
  state.SetBytesProcessed(int64_t(bytes));
  state.counters["bytes_per_page"] = benchmark::Counter(double(bytes) / double(state.iterations()));
}
// state.range(0): the double-size option.
void BM_HardCopyOfAFullScreen(benchmark::State& state) {
  uint64_t bytes = 0;
  print_screens(state, uint8_t(state.range(0)), std::make_unique<CountingPaper>(bytes), bytes);
}
BENCHMARK(BM_HardCopyOfAFullScreen)
    ->ArgName("double_size")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

class CountingPrintout final : public pc::PrinterSink {
 public:
  CountingPrintout(const std::string& path, pc::Log& log, uint64_t& bytes)
      : printout_(path, log, pc::PrintHead::k9Pin, [](const pc::PrintedPage&) {}), bytes_(bytes) {}
  void put(uint8_t b) override {
    printout_.put(b);
    ++bytes_;
  }

 private:
  pc::PrintoutSink printout_;
  uint64_t& bytes_;
};

// The same with what a run's printer does with the bytes besides: each
// appended to its file at once, and the dots put on the sheet (the sheet's
// PNG file left out).
void BM_HardCopyIntoTheFileAndTheSheet(benchmark::State& state) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("host_hard_copy_bench_" + std::to_string(getpid()) + ".prn");
  pc::Log log;
  uint64_t bytes = 0;
  print_screens(state, 0, std::make_unique<CountingPrintout>(file.string(), log, bytes), bytes);
  std::filesystem::remove(file);
}
BENCHMARK(BM_HardCopyIntoTheFileAndTheSheet)->Unit(benchmark::kMillisecond);

}  // namespace
