// The client link's round trip: the machine calls an entry point of a program
// running as a child process and waits for its return (the same two hand-overs
// as a child's interrupt request and its answer), beside the same call to a
// routine in the machine's own process.
#include <benchmark/benchmark.h>

#include "pc/link/child_launcher.h"
#include "pc/machine.h"
#include "pc/runtime/program_runtime.h"

namespace {

void BM_LinkRoundTrip(benchmark::State& state) {
  pc::Machine m;
  pc::ProgramRuntime programs(m);
  pc::ChildLauncher launcher(programs);
  m.set_vector(0x61, m.add_routine("bench loop", [&](sys::Regs& f) {
    const sys::FarPtr entry = sys::far_ptr(f.si, f.di);
    sys::Regs r;
    for (auto _ : state) {
      m.call_interrupt_handler(entry, r);
      benchmark::DoNotOptimize(r.ax);
    }
  }));
  const pc::LaunchResult result = launcher.run(LINK_PING_PATH, 0x2000, 0x1000);
  if (result.dos_error != 0) state.SkipWithError("the child did not start");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LinkRoundTrip)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_InProcessCallToRoutine(benchmark::State& state) {
  pc::Machine m;
  const sys::FarPtr entry = m.add_routine("ping", [](sys::Regs& f) { f.ax = uint16_t(f.ax + 1); });
  sys::Regs r;
  for (auto _ : state) {
    m.call_interrupt_handler(entry, r);
    benchmark::DoNotOptimize(r.ax);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InProcessCallToRoutine)->Unit(benchmark::kMicrosecond);

}  // namespace
