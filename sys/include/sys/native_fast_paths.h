// The port and memory accesses of the native targets, inline: in the
// machine's own process they reach the device or the RAM without a call into
// the sys library, which matters for the EGA, whose registers are written
// around every group the host draws. Everything else (no machine here, a port
// no device decodes, a child process whose machine is elsewhere) goes through
// the backend.
//
// Included by sys/machine.h in the native builds only.
#pragma once

#include <cstdint>

#include "sys/native_backend.h"
#include "sys/regs.h"

namespace sys {

namespace native {

// The current backend's ports and memory, when they live in this process;
// null otherwise. Set with the backend.
extern const PortView* current_ports;
extern const MemoryView* current_memory;

constexpr uint32_t kAddressMask = 0xFFFFF;

uint8_t backend_in8(uint16_t port);
void backend_out8(uint16_t port, uint8_t value);
void backend_out16(uint16_t port, uint16_t value);
uint8_t backend_read8(uint32_t linear);
uint16_t backend_read16(uint32_t linear);
void backend_write8(uint32_t linear, uint8_t value);

}  // namespace native

inline uint8_t in8(uint16_t port) {
  if (const PortView* ports = native::current_ports) {
    if (PortDevice* d = ports->devices[port]) return d->port_read(port);
  }
  return native::backend_in8(port);
}

inline void out8(uint16_t port, uint8_t value) {
  const PortView* ports = native::current_ports;
  if (ports == nullptr || !ports->write8(port, value)) native::backend_out8(port, value);
}

inline void out16(uint16_t port, uint16_t value) {
  const PortView* ports = native::current_ports;
  if (ports == nullptr || !ports->write16(port, value)) native::backend_out16(port, value);
}

inline uint8_t peek8(FarPtr at) {
  const uint32_t linear = at.linear();
  if (const MemoryView* m = native::current_memory) {
    if (linear - m->window_base < m->window_size) {
      return m->window->window_read(linear - m->window_base);
    }
    return m->bytes[linear & native::kAddressMask];
  }
  return native::backend_read8(linear);
}

// Interrupt vectors are read this way before every call a hook makes.
inline uint16_t peek16(FarPtr at) {
  const uint32_t linear = at.linear();
  if (const MemoryView* m = native::current_memory) {
    // A word at offset FFFFh takes its high byte from offset 0 of the
    // segment; a word in a device window is two byte reads there.
    if (at.off != 0xFFFF && linear - m->window_base >= m->window_size &&
        linear + 1 - m->window_base >= m->window_size && linear < native::kAddressMask) {
      return uint16_t(m->bytes[linear] | (m->bytes[linear + 1] << 8));
    }
  }
  if (at.off == 0xFFFF) return uint16_t(peek8(at) | (peek8(at.plus(1)) << 8));
  return native::backend_read16(linear);
}

inline void poke8(FarPtr at, uint8_t value) {
  const uint32_t linear = at.linear();
  if (const MemoryView* m = native::current_memory) {
    if (linear - m->window_base < m->window_size) {
      m->window->window_write(linear - m->window_base, value);
    } else {
      m->bytes[linear & native::kAddressMask] = value;
    }
    return;
  }
  native::backend_write8(linear, value);
}

}  // namespace sys
