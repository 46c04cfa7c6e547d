// The library's callbacks. They run inside x86emu_run, between the library's
// C frames, so nothing may be thrown through them: what native code throws
// here is kept, the run is stopped, and the run loop throws it again.
#include <cstring>

#include "pc/cpu/cpu.h"
#include "pc/cpu/x86emu_library.h"
#include "pc/machine.h"

namespace pc {

namespace {

Cpu& cpu_of(x86emu_s* emu) {
  return *static_cast<Cpu*>(emu->_private);
}

// The access sizes of X86EMU_MEMIO_8, _16, _32 and _8_NOPERM, in bytes.
constexpr unsigned kAccessBytes[4] = {1, 2, 4, 1};

}  // namespace

unsigned Cpu::memory_and_ports(x86emu_s* emu, uint32_t addr, uint32_t* val, unsigned type) {
  Cpu& cpu = cpu_of(emu);
  // The hot path, every instruction byte fetched and most data read and
  // written: plain RAM below the device window (or below the top, where
  // there is none).
  const unsigned kind = type & ~0xFFu;
  const uint32_t linear = addr & kAddressMask;
  const MemoryView& view = *cpu.view_;
  const uint32_t plain_below = view.window_size != 0 ? view.window_base : kMemorySize;
  if (kind == X86EMU_MEMIO_W && linear + 4 <= plain_below) {
    switch (type & 3) {
      case X86EMU_MEMIO_16:
        std::memcpy(view.bytes + linear, val, 2);
        return 0;
      case X86EMU_MEMIO_32:
        std::memcpy(view.bytes + linear, val, 4);
        return 0;
      default:
        view.bytes[linear] = uint8_t(*val);
        return 0;
    }
  }
  if (kind == X86EMU_MEMIO_X || kind == X86EMU_MEMIO_R) {
    if (linear + 4 <= plain_below) {
      switch (type & 3) {
        case X86EMU_MEMIO_16: {
          uint16_t v;
          std::memcpy(&v, cpu.ram_ + linear, 2);
          *val = v;
          return 0;
        }
        case X86EMU_MEMIO_32:
          std::memcpy(val, cpu.ram_ + linear, 4);
          return 0;
        default:
          *val = cpu.ram_[linear];
          return 0;
      }
    }
  }
  const unsigned size = kAccessBytes[type & 3];
  switch (type & ~0xFFu) {
    case X86EMU_MEMIO_R:
    case X86EMU_MEMIO_X:
      *val = cpu.read(addr, size);
      break;
    case X86EMU_MEMIO_W:
      cpu.write(addr, *val, size);
      break;
    case X86EMU_MEMIO_I:
      *val = cpu.in(uint16_t(addr), size);
      break;
    case X86EMU_MEMIO_O:
      cpu.out(uint16_t(addr), *val, size);
      break;
    default:
      break;
  }
  return 0;
}

// The address the library forms is segment base + offset, which can pass
// 1 MiB (FFFF:FFFF is 10FFEFh): it wraps there, as with the A20 line off.
uint32_t Cpu::read(uint32_t linear, unsigned size) {
  linear &= kAddressMask;
  Memory& memory = m_.memory();
  if (memory.is_plain(linear, size)) {
    switch (size) {
      case 1:
        return ram_[linear];
      case 2: {
        uint16_t v;
        std::memcpy(&v, ram_ + linear, 2);
        return v;
      }
      default: {
        uint32_t v;
        std::memcpy(&v, ram_ + linear, 4);
        return v;
      }
    }
  }
  uint32_t v = 0;
  try {
    for (unsigned i = 0; i < size; ++i) v |= uint32_t{memory.read8(linear + i)} << (8 * i);
  } catch (...) {
    if (!pending_) pending_ = std::current_exception();
    stop(Stop::kCallback);
  }
  return v;
}

void Cpu::write(uint32_t linear, uint32_t value, unsigned size) {
  linear &= kAddressMask;
  Memory& memory = m_.memory();
  if (memory.is_plain(linear, size)) {
    std::memcpy(memory.bytes() + linear, &value, size);
    return;
  }
  try {
    for (unsigned i = 0; i < size; ++i) memory.write8(linear + i, uint8_t(value >> (8 * i)));
  } catch (...) {
    if (!pending_) pending_ = std::current_exception();
    stop(Stop::kCallback);
  }
}

// A doubleword port access is two word accesses, low word first, as the 386
// makes it on a 16-bit bus.
uint32_t Cpu::in(uint16_t port, unsigned size) {
  IoBus& io = m_.io();
  try {
    switch (size) {
      case 1:
        return io.read8(port);
      case 2:
        return io.read16(port);
      default:
        return io.read16(port) | (uint32_t{io.read16(uint16_t(port + 2))} << 16);
    }
  } catch (...) {
    if (!pending_) pending_ = std::current_exception();
    stop(Stop::kCallback);
    return 0xFFFFFFFFu;
  }
}

void Cpu::out(uint16_t port, uint32_t value, unsigned size) {
  IoBus& io = m_.io();
  try {
    switch (size) {
      case 1:
        io.write8(port, uint8_t(value));
        break;
      case 2:
        io.write16(port, uint16_t(value));
        break;
      default:
        io.write16(port, uint16_t(value));
        io.write16(uint16_t(port + 2), uint16_t(value >> 16));
        break;
    }
  } catch (...) {
    if (!pending_) pending_ = std::current_exception();
    stop(Stop::kCallback);
    return;
  }
  // A write can make an interrupt deliverable (an end of interrupt, a mask
  // cleared): it is taken after this instruction.
  if (m_.interrupt_work_due()) stop_within(1);
}

// Every interrupt the library raises comes here first. Exceptions stop the
// run (the run loop delivers them or faults); INT n is taken here, as a 386
// in real mode takes it, with the FLAGS image a 386 pushes.
int Cpu::interrupt(x86emu_s* emu, uint8_t number, unsigned type) {
  Cpu& cpu = cpu_of(emu);
  // A divide error is raised as a software interrupt that restarts the
  // instruction; every other exception as a fault.
  const bool exception =
      (type & 0xFF) == INTR_TYPE_FAULT || (number == 0 && (type & INTR_MODE_RESTART) != 0);
  if (exception) {
    cpu.exception_ = number;
    cpu.exception_at_ = sys::FarPtr{uint16_t(emu->x86.saved_eip), emu->x86.saved_cs};
    cpu.stop(Stop::kException);
    return 1;
  }
  cpu.software_interrupt(number);
  return 1;
}

void Cpu::software_interrupt(uint8_t number) {
  if (m_.has_interrupt_listener()) {
    try {
      m_.notify_interrupt(number, frame_regs());
    } catch (...) {
      if (!pending_) pending_ = std::current_exception();
      stop(Stop::kCallback);
      return;
    }
  }
  const sys::FarPtr target = m_.vector(number);
  // A vector that leads neither to a routine nor into a program is the
  // guest's fault, reported as the machine reports native code's.
  if (m_.routines().find(target) == nullptr && !leads_to_guest_code(target)) {
    nowhere_vector_ = number;
    nowhere_target_ = target;
    stop(Stop::kNowhere);
    return;
  }
  push16(flags_as_pushed());
  push16(emu_->x86.R_CS);
  push16(emu_->x86.R_IP);
  emu_->x86.R_EFLG &= ~uint32_t{sys::kInterruptFlag | sys::kTrapFlag};
  jump(target);
}

void Cpu::stop(Stop why) {
  if (stop_ == Stop::kNone) stop_ = why;
  x86emu_stop(emu_);
}

}  // namespace pc
