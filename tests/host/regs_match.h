// Comparing register sets word by word, naming the words that differ.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "sys/regs.h"

namespace host_test {

// Distinct values in every word, so that a swap or a copy between two
// registers shows as well as a change.
inline sys::Regs distinctive_registers(uint8_t ah, uint8_t al, uint16_t flags) {
  sys::Regs r;
  r.ax = uint16_t(ah << 8 | al);
  r.bx = 0xB1B2;
  r.cx = 0xC1C2;
  r.dx = 0xD1D2;
  r.si = 0x5152;
  r.di = 0xD3D4;
  r.bp = 0xB3B4;
  r.ds = 0x1D1D;
  r.es = 0x1E1E;
  r.ip = 0x1F1F;
  r.cs = 0x2C2C;
  r.flags = flags;
  return r;
}

inline ::testing::AssertionResult same_registers(const sys::Regs& got, const sys::Regs& want) {
  struct Word {
    const char* name;
    uint16_t got, want;
  };
  const Word words[] = {
      {"AX", got.ax, want.ax}, {"BX", got.bx, want.bx}, {"CX", got.cx, want.cx},
      {"DX", got.dx, want.dx}, {"SI", got.si, want.si}, {"DI", got.di, want.di},
      {"BP", got.bp, want.bp}, {"DS", got.ds, want.ds}, {"ES", got.es, want.es},
      {"IP", got.ip, want.ip}, {"CS", got.cs, want.cs}, {"FLAGS", got.flags, want.flags},
  };
  std::string differences;
  for (const Word& w : words) {
    if (w.got == w.want) continue;
    char text[48];
    std::snprintf(text, sizeof text, " %s=%04X (set %04X)", w.name, w.got, w.want);
    differences += text;
  }
  if (differences.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "changed:" << differences;
}

}  // namespace host_test
