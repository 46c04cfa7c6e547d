// The fast paths: port and memory accesses, and the far data, inline for a
// program in the machine's own process, which reaches the device or the RAM
// without a call into the sys library. This matters for the EGA, whose
// registers are written around every group the host draws. Everything else (a
// port no device decodes, a child process whose machine is elsewhere) goes
// through the backend.
//
// A build with fast paths puts the native include folder on the programs'
// include path and defines SYS_FAST_PATHS; the sys headers then include this
// one. Programs never name it.
#pragma once

#include <cstdint>

#include "sys/regs.h"
#include "sys_native/backend.h"
#include "sys_native/memory_window.h"
#include "sys_native/port_view.h"

namespace sys {

namespace fast_paths {
constexpr uint32_t kAddressMask = 0xFFFFF;
}  // namespace fast_paths

inline uint8_t in8(uint16_t port) {
  if (const native::PortView* ports = native::current->ports) {
    if (native::PortDevice* d = ports->devices[port]) return d->port_read(port);
  }
  return native::backend_in8(port);
}

inline void out8(uint16_t port, uint8_t value) {
  const native::PortView* ports = native::current->ports;
  if (ports == nullptr || !ports->write8(port, value)) native::backend_out8(port, value);
}

inline void out16(uint16_t port, uint16_t value) {
  const native::PortView* ports = native::current->ports;
  if (ports == nullptr || !ports->write16(port, value)) native::backend_out16(port, value);
}

inline uint8_t peek8(FarPtr at) {
  const uint32_t linear = at.linear();
  if (const native::MemoryView* m = native::current->memory) {
    if (linear - m->window_base < m->window_size) {
      return m->window->window_read(linear - m->window_base);
    }
    return m->bytes[linear & fast_paths::kAddressMask];
  }
  return native::backend_read8(linear);
}

// Interrupt vectors are read this way before every call a hook makes.
inline uint16_t peek16(FarPtr at) {
  const uint32_t linear = at.linear();
  if (const native::MemoryView* m = native::current->memory) {
    // A word at offset FFFFh takes its high byte from offset 0 of the
    // segment; a word in a device window is two byte reads there.
    if (at.off != 0xFFFF && linear - m->window_base >= m->window_size &&
        linear + 1 - m->window_base >= m->window_size && linear < fast_paths::kAddressMask) {
      return uint16_t(m->bytes[linear] | (m->bytes[linear + 1] << 8));
    }
  }
  if (at.off == 0xFFFF) return uint16_t(peek8(at) | (peek8(at.plus(1)) << 8));
  return native::backend_read16(linear);
}

inline void poke8(FarPtr at, uint8_t value) {
  const uint32_t linear = at.linear();
  if (const native::MemoryView* m = native::current->memory) {
    if (linear - m->window_base < m->window_size) {
      m->window->window_write(linear - m->window_base, value);
    } else {
      m->bytes[linear & fast_paths::kAddressMask] = value;
    }
    return;
  }
  native::backend_write8(linear, value);
}

// The host reaches its own record several times for every character it draws.
inline void* far_data_base() {
  if (uint8_t* base = native::current->far_data) return base;
  return native::backend_far_data_base();
}

}  // namespace sys
