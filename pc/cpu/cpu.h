// The machine's x86 processor, which runs DOS programs: an interpreter
// (Debian's libx86emu) over the machine's own memory and I/O bus, seen by
// programs as a 386 without a coprocessor.
//
// Guest code and native code meet in two ways:
//   - A vector or far pointer that leads to a native routine leads to that
//     routine's slot in the routine segment, whose marker (FEh 38h) is an
//     invalid opcode. The processor stops there, before executing it; the
//     routine runs with the guest's registers as its frame and returns as
//     IRET does (a routine entered as an interrupt) or as RETF does (a far
//     procedure).
//   - Native code that calls a vector or a far address leading into guest
//     code (call()) runs the processor from there until that code returns to
//     the processor's own return trap, a slot of the routine segment.
// Calls nest both ways. Each call into guest code saves the registers and
// puts them back when it returns, or when a program ends in the middle of it
// (program ends and machine faults are C++ exceptions, thrown and caught in
// native code only: the library's C frames never see one).
//
// Hardware interrupts reach guest code between instructions while IF is set
// (one instruction after STI), through the machine's pump; HLT lets machine
// time pass until one has come.
//
// Members by file:
//   cpu.cpp          calls into guest code, the run loop, traps, HLT, interrupts
//   cpu_bridge.cpp   the library's callbacks: memory and ports, INT n and
//                    exceptions, the look at each instruction before it runs
//   i386_model.cpp   where the library's processor differs from a 386 in what
//                    a program can see, mended
//   i386_shifts.cpp  the shifts and rotates, run as a 386 runs them
//   modrm.h          the operand of a ModR/M byte
//   cpu_fault.cpp    faults of guest code, named by CS:IP and the bytes there
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "pc/core/call_nesting.h"
#include "pc/core/memory.h"
#include "pc/core/routines.h"
#include "sys/regs.h"

struct x86emu_s;

namespace pc {

class Machine;

class Cpu {
 public:
  using Entry = RoutineEntry;

  // The registers DOS starts a program with.
  struct ProgramStart {
    sys::FarPtr entry;  // CS:IP
    sys::FarPtr stack;  // SS:SP
    uint16_t ds = 0;
    uint16_t es = 0;
    uint16_t ax = 0;
    uint16_t dx = 0;
  };

  // How deep calls into guest code and program starts may nest: as deep as
  // the machine's calls.
  static constexpr int kMaxDepth = kMaxCallNesting;
  // Where guest code called with no program on the processor keeps its
  // stack: the top of a ROM area nothing else uses.
  static constexpr uint16_t kMachineStackSegment = 0xEF00;
  static constexpr uint16_t kMachineStackTop = 0x1000;

  explicit Cpu(Machine& machine);
  ~Cpu();
  Cpu(const Cpu&) = delete;
  Cpu& operator=(const Cpu&) = delete;

  // Native code calls guest code at `target` with the registers `regs`
  // (AX..DI, BP, DS, ES and FLAGS; the upper halves of the 32-bit registers,
  // FS and GS are the interrupted code's). Returns when that code has
  // returned, with its registers and FLAGS in `regs`.
  void call(sys::FarPtr target, sys::Regs& regs, Entry entry);
  // Runs a program from its first instruction. A program ends only through
  // its machine (DOS ends it, a fault, the watchdog), so this returns only by
  // an exception; the registers are then those before it started.
  void run_program(const ProgramStart& start);

  // What is guest code: the runtime knows which memory holds programs that
  // run on the processor. A call that leads anywhere else is not run.
  void set_guest_code(std::function<bool(uint32_t linear)> is_guest_code) {
    is_guest_code_ = std::move(is_guest_code);
  }
  bool leads_to_guest_code(sys::FarPtr target) const {
    return is_guest_code_ && is_guest_code_(target.linear());
  }

  // How many calls into guest code (and program starts) are under way.
  int depth() const { return int(levels_.size()); }
  // Whether guest code runs now, rather than a native routine it reached.
  bool in_guest_code() const { return in_guest_code_; }
  // Instructions executed since the machine started.
  uint64_t instructions() const;
  // The guest code that runs now: "CS:IP (bytes there)".
  std::string location() const;

 private:
  // The registers a call into guest code saves and puts back.
  struct State {
    uint32_t eax, ebx, ecx, edx, esp, ebp, esi, edi, eip, eflags;
    uint16_t es, cs, ss, ds, fs, gs;
  };
  enum class LevelKind : uint8_t { kCall, kProgram };
  // One call into guest code, or one program start, for its lifetime.
  class Level;

  // Why x86emu_run returned.
  enum class Stop : uint8_t {
    kNone,       // the slice ran out, or an interrupt window opened
    kTrap,       // at a native routine's marker
    kReturn,     // at the return trap
    kHalt,       // at HLT
    kException,  // a processor exception: exception_ below
    kFault,      // guest code did what the machine does not allow: fault_what_
    kNowhere,    // INT n led nowhere: nowhere_vector_, nowhere_target_
    kCallback,   // a callback threw: pending_ below
  };

  // cpu.cpp
  void run(LevelKind kind);
  void run_trap(const RoutineTable::Routine& routine);
  void halt();
  void service_interrupts();
  void deliver_exception();
  State save() const;
  void restore(const State& s);
  sys::Regs frame_regs() const;
  void load_regs(const sys::Regs& regs);
  void push16(uint16_t value);
  uint16_t pop16();
  void set_segment(int index, uint16_t value);
  void jump(sys::FarPtr to);
  // Asks the run to stop after `instructions` more (an interrupt window).
  void stop_within(uint64_t instructions);

  // cpu_bridge.cpp
  static unsigned memory_and_ports(x86emu_s* emu, uint32_t addr, uint32_t* val, unsigned type);
  static int interrupt(x86emu_s* emu, uint8_t number, unsigned type);
  static int before_instruction(x86emu_s* emu);
  uint32_t read(uint32_t linear, unsigned size);
  void write(uint32_t linear, uint32_t value, unsigned size);
  uint32_t in(uint16_t port, unsigned size);
  void out(uint16_t port, uint32_t value, unsigned size);
  void software_interrupt(uint8_t number);
  void stop(Stop why);

  // i386_model.cpp
  // Looks at the instruction at CS:IP before the library runs it: runs it
  // here where the library's would differ from a 386's, or stops the run.
  // Returns 0 for the library to run it, 1 to stop before it, kRanHere when
  // it ran here.
  static constexpr int kRanHere = 2;
  int examine(uint32_t at, uint8_t opcode);
  struct InstructionPrefixes {
    bool operand32 = false;
    bool address32 = false;
    bool rep = false;
    int segment = -1;  // an override's segment register, or -1
  };
  // Stops the run before the instruction at CS:IP with this exception.
  int raise(uint8_t exception);
  int check_division(int prefixes, const InstructionPrefixes& p);

  // i386_shifts.cpp
  // The shift or rotate whose opcode (0Fh for SHLD and SHRD) follows
  // `prefixes` prefix bytes at CS:IP.
  int shift_instruction(int prefixes, uint8_t opcode, const InstructionPrefixes& p);
  // FLAGS as PUSHF and INT push them.
  uint16_t flags_as_pushed() const;

  // cpu_fault.cpp
  static const char* exception_name(uint8_t number);
  [[noreturn]] void fault(const std::string& what, sys::FarPtr at) const;
  std::string bytes_at(sys::FarPtr at) const;

  Machine& m_;
  x86emu_s* emu_ = nullptr;
  const uint8_t* ram_;
  const MemoryView* view_;
  std::function<bool(uint32_t)> is_guest_code_;
  sys::FarPtr return_trap_;
  uint32_t return_trap_linear_ = 0;
  std::vector<LevelKind> levels_;
  bool in_guest_code_ = false;
  int stops_since_watch_ = 0;
  uint64_t watched_at_ = 0;  // the instruction count at the last look
  Stop stop_ = Stop::kNone;
  const RoutineTable::Routine* trap_routine_ = nullptr;
  uint8_t exception_ = 0;
  sys::FarPtr exception_at_;  // also where a kFault happened
  const char* fault_what_ = "";
  uint8_t nowhere_vector_ = 0;
  sys::FarPtr nowhere_target_;
  std::exception_ptr pending_;
};

}  // namespace pc
