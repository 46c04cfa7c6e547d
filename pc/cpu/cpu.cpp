#include "pc/cpu/cpu.h"

#include <algorithm>
#include <cstdio>

#include "pc/cpu/x86emu_library.h"
#include "pc/machine.h"

namespace pc {

namespace {

// Segment register numbers of the library.
constexpr int kEs = R_ES_INDEX;
constexpr int kCs = R_CS_INDEX;
constexpr int kSs = R_SS_INDEX;
constexpr int kDs = R_DS_INDEX;
constexpr int kFs = R_FS_INDEX;
constexpr int kGs = R_GS_INDEX;

constexpr uint32_t kIfTf = sys::kInterruptFlag | sys::kTrapFlag;
constexpr uint32_t kFlags386 = 0x7FD5;
constexpr uint32_t kFlagsAlwaysOn = 0x0002;

// Instructions run between two looks at the machine (its due events in real
// time, the watchdog): about 2 ms of the interpreter.
constexpr uint64_t kSliceInstructions = 1 << 16;
// Stops of the run between two looks at the watchdog at the most, for code
// that stops at every instruction or at none (traps into native routines
// whose returns lead to other routines, exceptions that come back).
constexpr int kStopsPerWatch = 256;
// How long HLT may wait for an interrupt in machine time before the machine
// gives up on the program: an hour.
constexpr int64_t kHaltLimitNs = 3600'000'000'000;

void set_low16(uint32_t& r, uint16_t value) {
  r = (r & 0xFFFF0000u) | value;
}

}  // namespace

class Cpu::Level {
 public:
  Level(Cpu& cpu, LevelKind kind)
      : cpu_(cpu), saved_(cpu.save()), saved_in_guest_code_(cpu.in_guest_code_) {
    cpu.levels_.push_back(kind);
  }
  ~Level() {
    cpu_.levels_.pop_back();
    cpu_.restore(saved_);
    cpu_.in_guest_code_ = saved_in_guest_code_;
  }
  Level(const Level&) = delete;
  Level& operator=(const Level&) = delete;

 private:
  Cpu& cpu_;
  State saved_;
  bool saved_in_guest_code_;
};

Cpu::Cpu(Machine& machine)
    : m_(machine), ram_(machine.memory().bytes()), view_(&machine.memory().view()) {
  // No memory and no I/O port of this process: every access goes through
  // the callbacks to the machine.
  emu_ = x86emu_new(0, 0);
  emu_->_private = this;
  x86emu_set_memio_handler(emu_, &Cpu::memory_and_ports);
  x86emu_set_intr_handler(emu_, &Cpu::interrupt);
  x86emu_set_code_handler(emu_, &Cpu::before_instruction);
  return_trap_ = machine.add_routine("processor: return to native code", [this](sys::Regs&) {
    m_.fault("the processor's return trap was called from native code");
  });
  return_trap_linear_ = return_trap_.linear();
  set_segment(kSs, kMachineStackSegment);
  emu_->x86.R_ESP = kMachineStackTop;
}

Cpu::~Cpu() {
  x86emu_done(emu_);
}

uint64_t Cpu::instructions() const {
  return emu_->x86.R_TSC;
}

void Cpu::call(sys::FarPtr target, sys::Regs& regs, Entry entry) {
  if (depth() >= kMaxDepth) {
    m_.fault("calls between native code and programs on the processor nest deeper than " +
             std::to_string(kMaxDepth));
  }
  const bool idle = levels_.empty();
  Level level(*this, LevelKind::kCall);
  auto& x86 = emu_->x86;
  if (idle) {
    set_segment(kSs, kMachineStackSegment);
    x86.R_ESP = kMachineStackTop;
  }
  load_regs(regs);
  if (entry == Entry::kInterrupt) {
    push16(uint16_t((regs.flags & kFlags386) | kFlagsAlwaysOn));
    push16(return_trap_.seg);
    push16(return_trap_.off);
    set_low16(x86.R_EFLG, uint16_t(((regs.flags & ~kIfTf) & kFlags386) | kFlagsAlwaysOn));
  } else {
    push16(return_trap_.seg);
    push16(return_trap_.off);
    uint16_t flags = uint16_t((regs.flags & kFlags386) | kFlagsAlwaysOn);
    flags = m_.interrupt_flag() ? uint16_t(flags | sys::kInterruptFlag)
                                : uint16_t(flags & ~sys::kInterruptFlag);
    set_low16(x86.R_EFLG, flags);
  }
  jump(target);
  run(LevelKind::kCall);
  const sys::Regs out = frame_regs();
  regs.ax = out.ax;
  regs.bx = out.bx;
  regs.cx = out.cx;
  regs.dx = out.dx;
  regs.si = out.si;
  regs.di = out.di;
  regs.bp = out.bp;
  regs.ds = out.ds;
  regs.es = out.es;
  regs.flags = out.flags;
}

void Cpu::run_program(const ProgramStart& start) {
  if (depth() >= kMaxDepth) {
    m_.fault("programs on the processor nest deeper than " + std::to_string(kMaxDepth));
  }
  Level level(*this, LevelKind::kProgram);
  auto& x86 = emu_->x86;
  x86.R_EAX = start.ax;
  x86.R_EBX = 0;
  x86.R_ECX = 0x00FF;
  x86.R_EDX = start.dx;
  x86.R_ESI = start.entry.off;
  x86.R_EDI = start.stack.off;
  x86.R_EBP = 0;
  x86.R_EFLG = kFlagsAlwaysOn | sys::kInterruptFlag;
  set_segment(kDs, start.ds);
  set_segment(kEs, start.es);
  set_segment(kFs, 0);
  set_segment(kGs, 0);
  set_segment(kSs, start.stack.seg);
  x86.R_ESP = start.stack.off;
  jump(start.entry);
  run(LevelKind::kProgram);
}

void Cpu::run(LevelKind kind) {
  auto& x86 = emu_->x86;
  for (;;) {
    if (++stops_since_watch_ >= kStopsPerWatch || x86.R_TSC - watched_at_ >= kSliceInstructions) {
      // The guest still runs, as far as the watchdog is concerned.
      stops_since_watch_ = 0;
      watched_at_ = x86.R_TSC;
      in_guest_code_ = true;
      m_.watch();
      in_guest_code_ = false;
    }
    service_interrupts();
    stop_ = Stop::kNone;
    emu_->max_instr = x86.R_TSC + kSliceInstructions;
    in_guest_code_ = true;
    x86emu_run(emu_, X86EMU_RUN_MAX_INSTR);
    if (pending_) {
      in_guest_code_ = false;
      const std::exception_ptr e = pending_;
      pending_ = nullptr;
      std::rethrow_exception(e);
    }
    switch (stop_) {
      case Stop::kNone:
      case Stop::kCallback:
        in_guest_code_ = false;
        break;
      case Stop::kTrap:
        in_guest_code_ = false;
        run_trap(*trap_routine_);
        break;
      case Stop::kReturn:
        in_guest_code_ = false;
        if (kind == LevelKind::kCall) return;
        fault("a return to native code where none called", sys::FarPtr{x86.R_IP, x86.R_CS});
      case Stop::kHalt:
        in_guest_code_ = false;
        halt();
        break;
      case Stop::kException:
        in_guest_code_ = false;
        deliver_exception();
        break;
      case Stop::kFault:
        in_guest_code_ = false;
        fault(fault_what_, exception_at_);
      case Stop::kNowhere:
        in_guest_code_ = false;
        m_.leads_nowhere(nowhere_target_, nowhere_vector_);
    }
  }
}

// The routine runs with the guest's registers as its frame: IP, CS and FLAGS
// are the ones on the stack for an interrupt entry; for a far procedure, IP
// and CS are there and FLAGS are the caller's own.
void Cpu::run_trap(const RoutineTable::Routine& routine) {
  auto& x86 = emu_->x86;
  sys::Regs regs = frame_regs();
  const uint32_t stack = x86.R_SS_BASE;
  const uint16_t sp = x86.R_SP;
  const bool interrupt_entry = routine.entry == Entry::kInterrupt;
  regs.ip = uint16_t(read(stack + sp, 2));
  regs.cs = uint16_t(read(stack + uint16_t(sp + 2), 2));
  if (interrupt_entry) regs.flags = uint16_t(read(stack + uint16_t(sp + 4), 2));
  m_.restore_interrupt_flag((x86.R_EFLG & sys::kInterruptFlag) != 0);

  routine.fn(regs);

  // IRET or RETF, to where the frame says.
  x86.R_SP = uint16_t(sp + (interrupt_entry ? 6 : 4));
  load_regs(regs);
  if (interrupt_entry) {
    set_low16(x86.R_EFLG, uint16_t(regs.flags | kFlagsAlwaysOn));
  } else if (m_.interrupt_flag()) {
    x86.R_EFLG |= sys::kInterruptFlag;
  } else {
    x86.R_EFLG &= ~uint32_t{sys::kInterruptFlag};
  }
  jump(sys::FarPtr{regs.ip, regs.cs});
}

// HLT: machine time passes until an interrupt has been taken, then the
// program goes on after the HLT.
void Cpu::halt() {
  auto& x86 = emu_->x86;
  const sys::FarPtr at{x86.R_IP, x86.R_CS};
  if ((x86.R_EFLG & sys::kInterruptFlag) == 0) {
    fault("HLT with interrupts disabled, which waits for ever", at);
  }
  x86.R_IP = uint16_t(x86.R_IP + 1);
  ++x86.R_TSC;
  const uint64_t taken = m_.interrupts_taken();
  const int64_t give_up_ns = m_.clock().now_ns() + kHaltLimitNs;
  m_.restore_interrupt_flag(true);
  while (m_.interrupts_taken() == taken) {
    if (m_.clock().now_ns() >= give_up_ns) {
      fault("HLT that no interrupt ended in an hour of machine time", at);
    }
    m_.idle(IdleReason::kTime);
  }
}

void Cpu::service_interrupts() {
  if ((emu_->x86.R_EFLG & sys::kInterruptFlag) == 0 || !m_.interrupt_work_due()) return;
  m_.restore_interrupt_flag(true);
  m_.pump();
}

// A 386 in real mode takes an exception through the interrupt table like an
// interrupt, with the address of the faulting instruction (the divide error
// included) and no error code. One that no program handles ends the program.
void Cpu::deliver_exception() {
  const sys::FarPtr handler = m_.vector(exception_);
  if (!leads_to_guest_code(handler)) fault(exception_name(exception_), exception_at_);
  auto& x86 = emu_->x86;
  push16(flags_as_pushed());
  push16(exception_at_.seg);
  push16(exception_at_.off);
  x86.R_EFLG &= ~kIfTf;
  jump(handler);
}

Cpu::State Cpu::save() const {
  const auto& x = emu_->x86;
  return State{x.R_EAX, x.R_EBX,  x.R_ECX, x.R_EDX, x.R_ESP, x.R_EBP, x.R_ESI, x.R_EDI,
               x.R_EIP, x.R_EFLG, x.R_ES,  x.R_CS,  x.R_SS,  x.R_DS,  x.R_FS,  x.R_GS};
}

void Cpu::restore(const State& s) {
  auto& x = emu_->x86;
  x.R_EAX = s.eax;
  x.R_EBX = s.ebx;
  x.R_ECX = s.ecx;
  x.R_EDX = s.edx;
  x.R_ESP = s.esp;
  x.R_EBP = s.ebp;
  x.R_ESI = s.esi;
  x.R_EDI = s.edi;
  x.R_EIP = s.eip;
  x.R_EFLG = s.eflags;
  set_segment(kEs, s.es);
  set_segment(kCs, s.cs);
  set_segment(kSs, s.ss);
  set_segment(kDs, s.ds);
  set_segment(kFs, s.fs);
  set_segment(kGs, s.gs);
}

sys::Regs Cpu::frame_regs() const {
  const auto& x = emu_->x86;
  sys::Regs r;
  r.ax = x.R_AX;
  r.bx = x.R_BX;
  r.cx = x.R_CX;
  r.dx = x.R_DX;
  r.si = x.R_SI;
  r.di = x.R_DI;
  r.bp = x.R_BP;
  r.ds = x.R_DS;
  r.es = x.R_ES;
  r.ip = x.R_IP;
  r.cs = x.R_CS;
  r.flags = uint16_t(x.R_EFLG);
  return r;
}

// The 16-bit registers only: the upper halves stay the guest's.
void Cpu::load_regs(const sys::Regs& r) {
  auto& x = emu_->x86;
  x.R_AX = r.ax;
  x.R_BX = r.bx;
  x.R_CX = r.cx;
  x.R_DX = r.dx;
  x.R_SI = r.si;
  x.R_DI = r.di;
  x.R_BP = r.bp;
  set_segment(kDs, r.ds);
  set_segment(kEs, r.es);
}

void Cpu::push16(uint16_t value) {
  auto& x = emu_->x86;
  x.R_SP = uint16_t(x.R_SP - 2);
  write(x.R_SS_BASE + x.R_SP, value, 2);
}

uint16_t Cpu::pop16() {
  auto& x = emu_->x86;
  const uint16_t value = uint16_t(read(x.R_SS_BASE + x.R_SP, 2));
  x.R_SP = uint16_t(x.R_SP + 2);
  return value;
}

void Cpu::set_segment(int index, uint16_t value) {
  x86emu_set_seg_register(emu_, emu_->x86.seg + index, value);
}

void Cpu::jump(sys::FarPtr to) {
  set_segment(kCs, to.seg);
  emu_->x86.R_EIP = to.off;
}

void Cpu::stop_within(uint64_t instructions) {
  emu_->max_instr = std::min<uint64_t>(emu_->max_instr, emu_->x86.R_TSC + instructions);
}

}  // namespace pc
