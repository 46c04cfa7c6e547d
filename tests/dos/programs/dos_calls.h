// The few DOS calls of the DOS test tools, with their own numbers: the
// tools check the system from outside and share nothing with it.
#pragma once

#include <cstdint>

#include "sys/machine.h"
#include "sys/program.h"

namespace dos_tools {

inline sys::Regs dos(uint16_t ax, sys::Regs r = {}) {
  r.ax = ax;
  sys::int86(0x21, r);
  return r;
}

// A file created (or emptied) under `name`, a zero-ended string of the far
// data; the handle, or 0xFFFF.
inline uint16_t create(const char* name) {
  sys::Regs r;
  const sys::FarPtr at = sys::far_address_of(name);
  r.ds = at.seg;
  r.dx = at.off;
  r.cx = 0;
  r = dos(0x3C00, r);
  return r.carry() ? 0xFFFF : r.ax;
}

inline void write(uint16_t handle, sys::FarPtr from, uint16_t count) {
  sys::Regs r;
  r.bx = handle;
  r.cx = count;
  r.ds = from.seg;
  r.dx = from.off;
  dos(0x4000, r);
}

inline void close(uint16_t handle) {
  sys::Regs r;
  r.bx = handle;
  dos(0x3E00, r);
}

}  // namespace dos_tools
