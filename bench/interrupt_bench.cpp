// The cost of one software interrupt from a program to a native routine of
// the machine, the path of every BIOS, DOS and host service call.
#include <benchmark/benchmark.h>

#include "pc/machine.h"
#include "pc/runtime/program_runtime.h"
#include "sys/machine.h"

namespace {

void BM_SoftwareInterruptToNativeRoutine(benchmark::State& state) {
  pc::Machine m;
  m.set_vector(0x61,
               m.add_routine("bench service", [](sys::Regs& f) { f.ax = uint16_t(f.ax + 1); }));
  pc::ProgramRuntime(m).run_function(
      "bench",
      [&] {
        sys::enable_interrupts();
        sys::Regs r;
        for (auto _ : state) {
          sys::int86(0x61, r);
          benchmark::DoNotOptimize(r.ax);
        }
        return 0;
      },
      0x1000);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SoftwareInterruptToNativeRoutine);

}  // namespace
