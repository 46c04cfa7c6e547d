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

#include "api/host_services.h"
#include "host_fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kHeader = 3;
  if (size < kHeader || size > 4096) return 0;
  // Service 10 with the DOS hook, as the catalogue starts.
  host_fuzz::run_storm(data, size, kHeader, api::kEnterGraphicsWithDosHook, host_test::Mix::kText);
  return 0;
}
