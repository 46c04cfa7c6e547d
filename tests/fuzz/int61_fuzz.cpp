// INT 61h with any sequence of calls on all 256 codes, arbitrary registers
// and keys and mouse moves between them, on every adapter and with any of
// the host's options: the pointer arguments lead into guarded client
// memory, to exactly the bytes a call may reach, and guard bytes surround
// the planes, the CGA colour record and the video memory the host draws in
// (tests/host/guard_areas.h), so that a reach past any of them is reported.
// Every call gives back the registers that are not its results as they
// went in; at the end the picture shows the planes, and service 29 leaves
// the interrupt table as it was before service 10.
//
// Input: the adapter, the options, the printer, service 10's AL, then the
// calls (tests/host/service_storm.h).
#include <cstddef>
#include <cstdint>

#include "host_fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kHeader = 4;
  if (size < kHeader || size > 4096) return 0;
  host_fuzz::run_storm(data, size, kHeader, data[3], host_test::Mix::kServices);
  return 0;
}
