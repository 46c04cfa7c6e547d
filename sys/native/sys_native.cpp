// The sys functions of the native targets: every call is forwarded to the
// process's current backend.
#include <cstdio>
#include <cstdlib>

#include "sys/machine.h"
#include "sys/native_backend.h"
#include "sys/program.h"

namespace sys {
namespace {

Backend* g_backend = nullptr;
// The current backend's port devices and memory, when they live in this
// process: a program's port and memory accesses then go straight to them.
PortDevice* const* g_ports = nullptr;
const MemoryView* g_memory = nullptr;

constexpr uint32_t kAddressMask = 0xFFFFF;

Backend& backend() {
  if (g_backend == nullptr) {
    std::fputs("sys: no machine is running\n", stderr);
    std::abort();
  }
  return *g_backend;
}

}  // namespace

Backend* current_backend() { return g_backend; }
void set_current_backend(Backend* b) {
  g_backend = b;
  g_ports = b != nullptr ? b->port_devices() : nullptr;
  g_memory = b != nullptr ? b->memory_view() : nullptr;
}

void int86(uint8_t vector, Regs& regs) { backend().int86(vector, regs); }
void call_interrupt_handler(FarPtr handler, Regs& regs) {
  backend().call_interrupt_handler(handler, regs);
}
void enable_interrupts() { backend().set_interrupt_flag(true); }
void disable_interrupts() { backend().set_interrupt_flag(false); }
bool interrupts_enabled() { return backend().interrupt_flag(); }

uint8_t in8(uint16_t port) {
  if (g_ports != nullptr) {
    if (PortDevice* d = g_ports[port]) return d->port_read(port);
  }
  return backend().in8(port);
}
uint16_t in16(uint16_t port) { return backend().in16(port); }
void out8(uint16_t port, uint8_t value) {
  if (g_ports != nullptr) {
    if (PortDevice* d = g_ports[port]) {
      d->port_write(port, value);
      return;
    }
  }
  backend().out8(port, value);
}
void out16(uint16_t port, uint16_t value) {
  if (g_ports != nullptr) {
    PortDevice* d = g_ports[port];
    if (d != nullptr && d == g_ports[uint16_t(port + 1)]) {
      d->port_write16(port, value);
      return;
    }
  }
  backend().out16(port, value);
}

uint8_t peek8(FarPtr at) {
  if (g_memory != nullptr) {
    const uint32_t linear = at.linear();
    if (linear - g_memory->window_base < g_memory->window_size) {
      return g_memory->window->window_read(linear - g_memory->window_base);
    }
    return g_memory->bytes[linear & kAddressMask];
  }
  return backend().read8(at.linear());
}
uint16_t peek16(FarPtr at) {
  // A word at offset FFFFh takes its high byte from offset 0 of the segment.
  if (at.off == 0xFFFF) return uint16_t(peek8(at) | (peek8(at.plus(1)) << 8));
  return backend().read16(at.linear());
}
void poke8(FarPtr at, uint8_t value) {
  if (g_memory != nullptr) {
    const uint32_t linear = at.linear();
    if (linear - g_memory->window_base < g_memory->window_size) {
      g_memory->window->window_write(linear - g_memory->window_base, value);
    } else {
      g_memory->bytes[linear & kAddressMask] = value;
    }
    return;
  }
  backend().write8(at.linear(), value);
}
void poke16(FarPtr at, uint16_t value) {
  if (at.off == 0xFFFF) {
    poke8(at, uint8_t(value));
    poke8(at.plus(1), uint8_t(value >> 8));
    return;
  }
  backend().write16(at.linear(), value);
}

void fill8(FarPtr at, uint8_t value, uint16_t count) {
  const uint32_t room = 0x10000u - at.off;
  if (count <= room) {
    backend().fill8(at.linear(), value, count);
  } else {  // the offset wraps inside the segment
    backend().fill8(at.linear(), value, uint16_t(room));
    backend().fill8(FarPtr{0, at.seg}.linear(), value, uint16_t(count - room));
  }
}
void fill16(FarPtr at, uint16_t value, uint16_t count) {
  if (uint32_t{at.off} + 2u * count <= 0x10000u) {
    backend().fill16(at.linear(), value, count);
    return;
  }
  for (uint16_t i = 0; i < count; ++i) poke16(at.plus(uint16_t(2 * i)), value);
}
void copy_far(FarPtr to, FarPtr from, uint16_t count) { backend().copy(to, from, count); }
void read_far(void* to, FarPtr from, uint16_t count) { backend().read_block(to, from, count); }
void write_far(FarPtr to, const void* from, uint16_t count) {
  backend().write_block(to, from, count);
}

FarPtr entry_address(InterruptHandler handler) { return backend().entry_address(handler); }
void* far_data_base() { return backend().far_data_base(); }
FarPtr far_data_address() { return backend().far_data_address(); }
FarPtr far_address_of(const void* object) {
  const FarPtr base = backend().far_data_address();
  const auto delta = static_cast<const uint8_t*>(object) - backend().far_data_base();
  return FarPtr{uint16_t(base.off + delta), base.seg};
}
uint16_t psp_segment() { return backend().psp_segment(); }
uint16_t program_paragraphs() { return backend().program_paragraphs(); }

}  // namespace sys
