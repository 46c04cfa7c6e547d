// The native targets' side of the sys functions: each call goes to the
// process's current backend, the simulated machine itself when the program
// runs inside the machine's process, or the client link in a child process.
//
// Native only; programs never include this header.
#pragma once

#include <cstdint>

#include "sys/program.h"
#include "sys/regs.h"

namespace sys {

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

  // The running program's own entry points, far data and PSP.
  virtual FarPtr entry_address(InterruptHandler handler) = 0;
  virtual uint8_t* far_data_base() = 0;
  virtual FarPtr far_data_address() = 0;
  virtual uint16_t psp_segment() = 0;
  virtual uint16_t program_paragraphs() = 0;
};

// The process's current backend; null when no machine is there.
Backend* current_backend();
void set_current_backend(Backend* backend);

}  // namespace sys
