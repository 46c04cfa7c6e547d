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

Backend& backend() {
  if (g_backend == nullptr) {
    std::fputs("sys: no machine is running\n", stderr);
    std::abort();
  }
  return *g_backend;
}

}  // namespace

// Defined here rather than in the class, so that a word write is not
// guessed to be this one and inlined at every call site.
void PortDevice::port_write16(uint16_t port, uint16_t value) {
  port_write(port, uint8_t(value));
  port_write(uint16_t(port + 1), uint8_t(value >> 8));
}

namespace native {

const PortView* current_ports = nullptr;
const MemoryView* current_memory = nullptr;
uint8_t* const* current_far_data = nullptr;

uint8_t backend_in8(uint16_t port) {
  return backend().in8(port);
}
void backend_out8(uint16_t port, uint8_t value) {
  backend().out8(port, value);
}
void backend_out16(uint16_t port, uint16_t value) {
  backend().out16(port, value);
}
uint8_t backend_read8(uint32_t linear) {
  return backend().read8(linear);
}
uint16_t backend_read16(uint32_t linear) {
  return backend().read16(linear);
}
void backend_write8(uint32_t linear, uint8_t value) {
  backend().write8(linear, value);
}
void* backend_far_data_base() {
  return backend().far_data_base();
}

}  // namespace native

Backend* current_backend() {
  return g_backend;
}
void set_current_backend(Backend* b) {
  g_backend = b;
  native::current_ports = b != nullptr ? b->port_view() : nullptr;
  native::current_memory = b != nullptr ? b->memory_view() : nullptr;
  native::current_far_data = b != nullptr ? b->far_data_slot() : nullptr;
}

void int86(uint8_t vector, Regs& regs) {
  backend().int86(vector, regs);
}
void call_interrupt_handler(FarPtr handler, Regs& regs) {
  backend().call_interrupt_handler(handler, regs);
}
void enable_interrupts() {
  backend().set_interrupt_flag(true);
}
void disable_interrupts() {
  backend().set_interrupt_flag(false);
}
bool interrupts_enabled() {
  return backend().interrupt_flag();
}

uint16_t in16(uint16_t port) {
  return backend().in16(port);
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
void copy_far(FarPtr to, FarPtr from, uint16_t count) {
  backend().copy(to, from, count);
}
void read_far(void* to, FarPtr from, uint16_t count) {
  backend().read_block(to, from, count);
}
void write_far(FarPtr to, const void* from, uint16_t count) {
  backend().write_block(to, from, count);
}

FarPtr entry_address(InterruptHandler handler) {
  return backend().entry_address(handler);
}
FarPtr far_data_address() {
  return backend().far_data_address();
}
FarPtr far_address_of(const void* object) {
  const FarPtr base = backend().far_data_address();
  const auto delta = static_cast<const uint8_t*>(object) - backend().far_data_base();
  return FarPtr{uint16_t(base.off + delta), base.seg};
}
uint16_t psp_segment() {
  return backend().psp_segment();
}
uint16_t program_paragraphs() {
  return backend().program_paragraphs();
}

}  // namespace sys
