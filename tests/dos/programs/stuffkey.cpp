// STUFFKEY HHHH HHHH ...: puts keys (scan code high, character low, in hex)
// into the BIOS keyboard buffer with INT 16h function 05h, for the program
// run after it to read.
#include <cstdint>

#include "dos_calls.h"

namespace {

struct Data {};

int hex_digit(uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

int stuffkey_main() {
  const uint16_t psp = sys::psp_segment();
  const uint8_t length = sys::peek8(sys::FarPtr{0x80, psp});
  uint16_t key = 0;
  int digits = 0;
  for (int i = 0; i <= length; ++i) {
    const uint8_t c = i < length ? sys::peek8(sys::FarPtr{uint16_t(0x81 + i), psp}) : ' ';
    const int v = hex_digit(c);
    if (v >= 0) {
      key = uint16_t(key << 4 | v);
      ++digits;
      continue;
    }
    if (digits > 0) {
      sys::Regs r;
      r.ah() = 0x05;
      r.cx = key;
      sys::int86(0x16, r);
      if (r.al() != 0) return 1;  // the buffer is full
    }
    key = 0;
    digits = 0;
  }
  return 0;
}

}  // namespace

SYS_DEFINE_PROGRAM(kStuffKey, "stuffkey", &stuffkey_main, Data);
SYS_MAIN_PROGRAM(kStuffKey)
