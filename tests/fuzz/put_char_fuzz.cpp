// MO5 text of any bytes (control codes, escape, position and accent
// sequences, glyphs of either table) through service 35, through DOS writes
// to the text channel that the DOS hook captured, and through the BIOS
// teletype and write-character calls that the video hook takes, with now
// and then a service call between them, on every adapter: the same guards
// and checks as int61_fuzz, the DOS writes' text in guarded client memory.
//
// Input: the adapter, the options, the printer, then the text
// (tests/host/service_storm.h).
#include <cstddef>
#include <cstdint>

#include "host_fuzz_run.h"
#include "service_storm.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kHeader = 3;
  if (size < kHeader || size > 4096) return 0;
  const host_fuzz::HostSetup setup = host_fuzz::setup_from(data[0], data[1], data[2]);
  host_fuzz::run_host(setup, [&](pc::Machine& m) {
    host_test::ServiceStorm storm(m);
    host_test::InputBytes bytes(data + kHeader, size - kHeader);
    // Service 10 with the DOS hook, as the catalogue starts.
    host_fuzz::check(storm.begin(1));
    while (!bytes.empty()) host_fuzz::check(storm.step(bytes, host_test::Mix::kText));
    host_fuzz::check(storm.finish());
  });
  return 0;
}
