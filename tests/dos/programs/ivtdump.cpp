// IVTDUMP FILE: writes the interrupt table (0000:0000, 1024 bytes) into
// FILE, so that a test can compare the table before and after a run.
#include <cstdint>

#include "dos_calls.h"

namespace {

struct Data {
  char name[80] = {};
};

int ivtdump_main() {
  Data& d = sys::far_data<Data>();
  const uint16_t psp = sys::psp_segment();
  const uint8_t length = sys::peek8(sys::FarPtr{0x80, psp});
  int n = 0;
  for (uint8_t i = 0; i < length && n < 79; ++i) {
    const char c = char(sys::peek8(sys::FarPtr{uint16_t(0x81 + i), psp}));
    if (c != ' ') d.name[n++] = c;
  }
  if (n == 0) return 1;
  const uint16_t handle = dos_tools::create(d.name);
  if (handle == 0xFFFF) return 2;
  dos_tools::write(handle, sys::FarPtr{0, 0}, 1024);
  dos_tools::close(handle);
  return 0;
}

}  // namespace

SYS_DEFINE_PROGRAM(kIvtDump, "ivtdump", &ivtdump_main, Data);
SYS_MAIN_PROGRAM(kIvtDump)
