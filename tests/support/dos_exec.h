// DOS EXEC from a program of the tests, as a client of the host or a stand-in
// for one: of the program file `name` in the current DOS directory, after
// the program has given DOS back all of its memory but `keep` paragraphs
// (its PSP, 10h, by default), where the name and the parameter block go,
// past the PSP's first 80h bytes. Returns the program's return code, or -1
// when EXEC failed.
#pragma once

#include <cstdint>

#include "sys/machine.h"

namespace test_support {

inline int exec_program(const char* name, uint16_t keep = 0x10) {
  const uint16_t psp = sys::psp_segment();
  sys::Regs r;
  r.ah() = 0x4A;
  r.es = psp;
  r.bx = keep;
  sys::int86(0x21, r);
  uint16_t length = 0;
  while (name[length] != '\0') ++length;
  sys::write_far(sys::far_ptr(psp, 0x80), name, uint16_t(length + 1));
  const uint8_t tail[2] = {0, 0x0D};
  sys::write_far(sys::far_ptr(psp, 0xA0), tail, 2);
  sys::fill8(sys::far_ptr(psp, 0xB0), 0, 37);
  const uint16_t block[7] = {0, 0xA0, psp, 0xB0, psp, 0xB0, psp};
  sys::write_far(sys::far_ptr(psp, 0x5C), block, sizeof block);
  r = sys::Regs{};
  r.ax = 0x4B00;
  r.ds = psp;
  r.dx = 0x80;
  r.es = psp;
  r.bx = 0x5C;
  sys::int86(0x21, r);
  if (r.carry()) return -1;
  r = sys::Regs{};
  r.ah() = 0x4D;
  sys::int86(0x21, r);
  return r.al();
}

}  // namespace test_support
