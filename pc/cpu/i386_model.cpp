// The processor as programs see it: a 386 in real mode without a
// coprocessor. The library differs from one in a few ways a program can see;
// each is mended here, on the instruction, before the library runs it:
//   - PUSHF: the library pushes FLAGS with bits 12-14 (IOPL, NT) clear, so a
//     386 detection (those bits can be set on a 386, not on a 286) reads a
//     286. A 386 pushes them as POPF left them, bits 3, 5 and 15 clear, bit 1
//     set; PUSHFD pushes no bit above 15 (no AC on a 386, no ID: no CPUID).
//   - Instructions of later processors that the library runs (INVD, WBINVD,
//     INVLPG, WRMSR, RDTSC, RDMSR, CMOVcc, BSWAP, ...) raise #UD, as on a 386.
//     XADD, CMPXCHG and CPUID the library already refuses.
//   - STI takes effect after the next instruction (the interrupt shadow);
//     the run loop takes interrupts only between instructions anyway.
//   - The shifts and rotates, which the library counts as an 8086 does,
//     run here (i386_shifts.cpp).
// The real-mode exception frame (no error code) is the run loop's: the
// library's frame for #GP carries one.
//
// There is no coprocessor (the BIOS equipment word says so): its
// instructions (ESC, D8h-DFh) do nothing, as on a 386 without a 387, where
// a program's FNINIT and FNSTSW so find none; the library would raise #UD.
//
// An instruction of more than 15 bytes (a long run of prefixes) raises #GP,
// as on a 386; the library would overrun a buffer of its own on it. The
// library would also divide by zero itself on AAM 0, and overflow its own
// division on IDIV of the most negative dividend by -1 (the process would
// die of SIGFPE): both raise #DE here, as on a 386. And a REP string
// instruction with 32-bit addresses repeats ECX times inside one call of
// the library, which no watchdog can cut: with more than 64 KiB to go it
// would leave the segment, so it raises #GP at once.
//
// Protected mode (LGDT, LIDT, LMSW, MOV to CR0) is not offered: the machine's
// interrupt table is the real-mode one at 0000:0000, and a program that
// leaves real mode ends as a machine fault.
//
// This look at every instruction is also where the run stops at the markers
// of native routines and at HLT.
#include <array>

#include "pc/cpu/cpu.h"
#include "pc/cpu/modrm.h"
#include "pc/cpu/x86emu_library.h"
#include "pc/machine.h"

namespace pc {

namespace {

enum Look : uint8_t { kPlain = 0, kExamine = 1, kPrefix = 2 };

constexpr uint8_t kMarker = 0xFE;  // the first byte of a routine's slot
constexpr uint8_t kHlt = 0xF4;
constexpr uint8_t kPushf = 0x9C;
constexpr uint8_t kPopf = 0x9D;
constexpr uint8_t kIret = 0xCF;
constexpr uint8_t kSti = 0xFB;
constexpr uint8_t kTwoByte = 0x0F;
constexpr uint8_t kOperandSize = 0x66;
constexpr uint8_t kAddressSize = 0x67;
constexpr uint8_t kInvalidOpcode = 6;
constexpr uint8_t kGeneralProtection = 0x0D;
constexpr uint8_t kDivideError = 0x00;

bool is_string_instruction(uint8_t op) {
  return (op >= 0xA4 && op <= 0xA7) || (op >= 0xAA && op <= 0xAF) || (op >= 0x6C && op <= 0x6F);
}

// x86 instructions are at most 15 bytes long, prefixes included.
constexpr int kMaxInstructionBytes = 15;

constexpr std::array<uint8_t, 256> kLook = [] {
  std::array<uint8_t, 256> t{};
  for (uint8_t p : {0x26, 0x2E, 0x36, 0x3E, 0x64, 0x65, 0x66, 0x67, 0xF0, 0xF2, 0xF3})
    t[p] = kPrefix;
  for (uint8_t op : {kMarker, kHlt, kPushf, kPopf, kIret, kSti, kTwoByte}) t[op] = kExamine;
  for (uint8_t op : {0xC0, 0xC1, 0xD0, 0xD1, 0xD2, 0xD3}) t[op] = kExamine;  // shifts, rotates
  for (int op = 0xD8; op <= 0xDF; ++op) t[op] = kExamine;  // coprocessor instructions
  t[0xD4] = kExamine;                                      // AAM
  t[0xF7] = kExamine;                                      // IDIV among the group
  return t;
}();

// The second bytes of the two-byte opcodes a 386 has (Intel 80386
// Programmer's Reference Manual, appendix A), less those that raise #UD in
// real mode (0F 00 group 6, LAR, LSL) and those the library lacks anyway.
constexpr std::array<bool, 256> kOn386 = [] {
  std::array<bool, 256> t{};
  for (int op :
       {0x01, 0x06, 0x20, 0x21, 0x22, 0x23, 0xA0, 0xA1, 0xA3, 0xA4, 0xA5, 0xA8, 0xA9, 0xAB, 0xAC,
        0xAD, 0xAF, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xBA, 0xBB, 0xBC, 0xBD, 0xBE, 0xBF}) {
    t[op] = true;
  }
  for (int op = 0x80; op <= 0x9F; ++op) t[op] = true;  // Jcc near, SETcc
  return t;
}();

// FLAGS bits a 386 keeps in real mode, as PUSHF shows them: CF, PF, AF, ZF,
// SF, TF, IF, DF, OF, IOPL and NT; bit 1 always reads 1.
constexpr uint32_t kFlags386 = 0x7FD5;
constexpr uint32_t kFlagsAlwaysOn = 0x0002;

}  // namespace

int Cpu::raise(uint8_t exception) {
  exception_ = exception;
  exception_at_ = sys::FarPtr{emu_->x86.R_IP, emu_->x86.R_CS};
  stop_ = Stop::kException;
  return 1;
}

// F7 /7, IDIV r/m16 or r/m32: the one division the library cannot do.
int Cpu::check_division(int prefixes, const InstructionPrefixes& p) {
  auto& x86 = emu_->x86;
  const auto byte_at = [&](int i) {
    return ram_[(x86.R_CS_BASE + uint16_t(x86.R_IP + i)) & kAddressMask];
  };
  uint32_t* const regs32[8] = {&x86.R_EAX, &x86.R_ECX, &x86.R_EDX, &x86.R_EBX,
                               &x86.R_ESP, &x86.R_EBP, &x86.R_ESI, &x86.R_EDI};
  const modrm::Operand o = modrm::decode(
      byte_at, [&](int i) { return *regs32[i]; }, prefixes + 1, p.address32, p.segment);
  if (o.reg_field != 7) return 0;
  const uint32_t bytes = p.operand32 ? 4 : 2;
  uint32_t divisor;
  if (o.memory) {
    if (uint64_t{o.offset} + bytes - 1 > x86.seg[o.segment].limit) {
      return raise(kGeneralProtection);
    }
    divisor = read(x86.seg[o.segment].base + o.offset, bytes);
  } else {
    divisor = *regs32[o.rm];
  }
  const bool overflow = p.operand32
                            ? divisor == 0xFFFFFFFFu && x86.R_EDX == 0x80000000u && x86.R_EAX == 0
                            : (divisor & 0xFFFF) == 0xFFFF && x86.R_DX == 0x8000 && x86.R_AX == 0;
  return overflow ? raise(kDivideError) : 0;
}

uint16_t Cpu::flags_as_pushed() const {
  return uint16_t((emu_->x86.R_EFLG & kFlags386) | kFlagsAlwaysOn);
}

int Cpu::before_instruction(x86emu_s* emu) {
  Cpu& cpu = *static_cast<Cpu*>(emu->_private);
  for (;;) {
    const uint32_t at = (emu->x86.R_CS_BASE + emu->x86.R_IP) & kAddressMask;
    const uint8_t opcode = cpu.ram_[at];
    if (kLook[opcode] == kPlain) return 0;
    const int look = cpu.examine(at, opcode);
    if (look != kRanHere) return look;
  }
}

int Cpu::examine(uint32_t at, uint8_t opcode) {
  auto& x86 = emu_->x86;
  if (opcode == kMarker) {
    if (at == return_trap_linear_) {
      stop_ = Stop::kReturn;
      return 1;
    }
    if (const RoutineTable::Routine* r = m_.routines().find(sys::FarPtr{x86.R_IP, x86.R_CS})) {
      trap_routine_ = r;
      stop_ = Stop::kTrap;
      return 1;
    }
    return 0;  // FE /7 and the like: the library raises #UD
  }
  if (opcode == kHlt) {
    stop_ = Stop::kHalt;
    return 1;
  }

  // The instruction's bytes from CS:IP on, the offset wrapping in the segment.
  const auto byte_at = [&](int i) {
    return ram_[(x86.R_CS_BASE + uint16_t(x86.R_IP + i)) & kAddressMask];
  };
  int length = 0;
  InstructionPrefixes p;
  uint8_t op = opcode;
  while (kLook[op] == kPrefix && length < kMaxInstructionBytes) {
    switch (op) {
      case kOperandSize:
        p.operand32 = true;
        break;
      case kAddressSize:
        p.address32 = true;
        break;
      case 0x26:
        p.segment = modrm::kEs;
        break;
      case 0x2E:
        p.segment = modrm::kCs;
        break;
      case 0x36:
        p.segment = modrm::kSs;
        break;
      case 0x3E:
        p.segment = modrm::kDs;
        break;
      case 0x64:
        p.segment = modrm::kFs;
        break;
      case 0xF2:
      case 0xF3:
        p.rep = true;
        break;
      case 0x65:
        p.segment = modrm::kGs;
        break;
      default:
        break;
    }
    op = byte_at(++length);
  }
  // A 386 refuses an instruction longer than 15 bytes with #GP. The
  // library would decode any run of prefixes, and writes the text of each
  // into a buffer of its own that a long enough run overflows.
  if (length >= kMaxInstructionBytes) {
    exception_ = kGeneralProtection;
    exception_at_ = sys::FarPtr{x86.R_IP, x86.R_CS};
    stop_ = Stop::kException;
    return 1;
  }
  if (p.address32 && p.rep && is_string_instruction(op) && x86.R_ECX > 0x10000) {
    return raise(kGeneralProtection);
  }
  if (kLook[op] == kPlain || op == kMarker || op == kHlt) return 0;
  const bool operand32 = p.operand32;

  switch (op) {
    case kPushf: {
      if (operand32) {
        x86.R_SP = uint16_t(x86.R_SP - 4);
        write(x86.R_SS_BASE + x86.R_SP, flags_as_pushed(), 4);
      } else {
        push16(flags_as_pushed());
      }
      x86.R_IP = uint16_t(x86.R_IP + length + 1);
      ++x86.R_TSC;
      // A window that ends here ends before the next instruction, which is
      // looked at in turn.
      if (x86.R_TSC >= emu_->max_instr) return 1;
      return kRanHere;
    }
    case 0xD8:
    case 0xD9:
    case 0xDA:
    case 0xDB:
    case 0xDC:
    case 0xDD:
    case 0xDE:
    case 0xDF: {
      // No coprocessor: the instruction does nothing, reads and writes
      // nothing.
      uint32_t* const regs32[8] = {&x86.R_EAX, &x86.R_ECX, &x86.R_EDX, &x86.R_EBX,
                                   &x86.R_ESP, &x86.R_EBP, &x86.R_ESI, &x86.R_EDI};
      const modrm::Operand o = modrm::decode(
          byte_at, [&](int i) { return *regs32[i]; }, length + 1, p.address32, p.segment);
      x86.R_IP = uint16_t(x86.R_IP + length + 1 + o.length);
      ++x86.R_TSC;
      if (x86.R_TSC >= emu_->max_instr) return 1;
      return kRanHere;
    }
    case 0xD4:  // AAM imm8
      if (byte_at(length + 1) == 0) return raise(kDivideError);
      return 0;
    case 0xF7:
      return check_division(length, p);
    case kPopf:
    case kIret:
      // IF may come on: a waiting interrupt is taken after this instruction.
      if (m_.interrupt_work_due()) stop_within(1);
      return 0;
    case kSti:
      // ...and after STI, after the instruction that follows it.
      if (m_.interrupt_work_due()) stop_within(2);
      return 0;
    case 0xC0:
    case 0xC1:
    case 0xD0:
    case 0xD1:
    case 0xD2:
    case 0xD3: {
      const int look = shift_instruction(length, op, p);
      if (look == kRanHere && x86.R_TSC >= emu_->max_instr) return 1;
      return look;
    }
    case kTwoByte: {
      const uint8_t second = byte_at(length + 1);
      if (second == 0xA4 || second == 0xA5 || second == 0xAC || second == 0xAD) {
        const int look = shift_instruction(length, op, p);
        if (look == kRanHere && x86.R_TSC >= emu_->max_instr) return 1;
        return look;
      }
      if (!kOn386[second]) {
        exception_ = kInvalidOpcode;
        exception_at_ = sys::FarPtr{x86.R_IP, x86.R_CS};
        stop_ = Stop::kException;
        return 1;
      }
      const uint8_t reg = (byte_at(length + 2) >> 3) & 7;
      // 0F 01 /2 LGDT, /3 LIDT, /6 LMSW; 0F 22 /0 MOV CR0, r32.
      const bool protected_mode =
          (second == 0x01 && (reg == 2 || reg == 3 || reg == 6)) || (second == 0x22 && reg == 0);
      if (protected_mode) {
        fault_what_ = "a protected-mode instruction, which this machine does not provide";
        exception_at_ = sys::FarPtr{x86.R_IP, x86.R_CS};
        stop_ = Stop::kFault;
        return 1;
      }
      return 0;
    }
    default:
      return 0;
  }
}

}  // namespace pc
