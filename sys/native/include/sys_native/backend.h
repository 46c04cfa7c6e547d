// The native targets' side of the sys functions: each call goes to the
// process's current backend, the program runtime of the simulated machine
// when the program runs inside the machine's process, or the client link in
// a child process.
//
// Native only; programs never include this header.
#pragma once

#include <cstdint>

#include "sys/regs.h"

namespace sys::native {

struct MemoryView;
struct PortView;

class Backend {
 public:
  virtual ~Backend() = default;

  virtual void int86(uint8_t vector, Regs& regs) = 0;
  virtual void call_interrupt_handler(FarPtr handler, Regs& regs) = 0;
  virtual void set_interrupt_flag(bool enabled) = 0;
  virtual bool interrupt_flag() const = 0;

  virtual uint8_t in8(uint16_t port) = 0;
  virtual void out8(uint16_t port, uint8_t value) = 0;
  virtual uint16_t in16(uint16_t port) = 0;
  virtual void out16(uint16_t port, uint16_t value) = 0;

  // Far memory, by 20-bit linear address.
  virtual uint8_t read8(uint32_t linear) = 0;
  virtual void write8(uint32_t linear, uint8_t value) = 0;
  virtual uint16_t read16(uint32_t linear) = 0;
  virtual void write16(uint32_t linear, uint16_t value) = 0;
  virtual void fill8(uint32_t linear, uint8_t value, uint16_t count) = 0;
  virtual void fill16(uint32_t linear, uint16_t value, uint16_t count) = 0;
  virtual void copy(FarPtr to, FarPtr from, uint16_t count) = 0;
  virtual void read_block(void* to, FarPtr from, uint16_t count) = 0;
  virtual void write_block(FarPtr to, const void* from, uint16_t count) = 0;

  // The running program's own entry points, far data and PSP. The handler's
  // type is sys::InterruptHandler, spelled out: sys/program.h includes the
  // fast paths, which include this header.
  virtual FarPtr entry_address(void (*handler)(Regs& frame)) = 0;
  // A handler reached by CALL FAR and left by RETF. Native callers need no
  // return address, so a backend that serves only them may give the
  // handler's entry address.
  virtual FarPtr far_procedure_address(void (*handler)(Regs& frame)) {
    return entry_address(handler);
  }
  virtual uint8_t* far_data_base() = 0;
  virtual FarPtr far_data_address() = 0;
  virtual uint16_t psp_segment() = 0;
  virtual uint16_t program_paragraphs() = 0;
};

// The machine the sys functions of this process reach: its backend, and what
// the fast paths reach without a call through it. A backend keeps its target
// up to date while it is current.
struct Target {
  Backend* backend = nullptr;
  // The port tables, when the machine's devices are in this process; null
  // otherwise.
  const PortView* ports = nullptr;
  // The memory, when it is in this process; null otherwise.
  const MemoryView* memory = nullptr;
  // The far data of the code that runs now, when the backend keeps it at
  // hand; null otherwise.
  uint8_t* far_data = nullptr;
};

// The process's current target: the one pointer the sys functions go
// through. Never null: with no machine there, it is one whose backend says so
// and aborts the process at the first call.
extern const Target* current;

// The current target, or null when no machine is there.
const Target* current_target();
void set_current_target(const Target* target);

// The current backend's calls out of line, for inline accesses that cannot
// reach the machine directly.
uint8_t backend_in8(uint16_t port);
void backend_out8(uint16_t port, uint8_t value);
void backend_out16(uint16_t port, uint16_t value);
uint8_t backend_read8(uint32_t linear);
uint16_t backend_read16(uint32_t linear);
void backend_write8(uint32_t linear, uint8_t value);
void* backend_far_data_base();

}  // namespace sys::native
