// The shifts and rotates (C0h, C1h, D0h-D3h, SHLD and SHRD), run here as a
// 386 runs them. The library counts as an 8086 does: it does not mask the
// count to five bits (RCL AX,32 rotates, a 386 leaves AX alone), a count of
// 0 changes flags, SAR of a byte by 8 or more keeps the byte, SAR by 1 sets
// OF, and the parity of a result shifted to 0 is wrong; a program sees all
// of it. The semantics are Intel's pseudo-code for SAL/SAR/SHL/SHR,
// RCL/RCR/ROL/ROR, SHLD and SHRD (80386 Programmer's Reference Manual,
// chapter 17); flags the manual leaves undefined are given as the defined
// case would give them, AF clear.
#include "pc/cpu/cpu.h"
#include "pc/cpu/modrm.h"
#include "pc/cpu/x86emu_library.h"
#include "pc/machine.h"

namespace pc {

namespace {

constexpr uint32_t kCf = sys::kCarryFlag;
constexpr uint32_t kPf = sys::kParityFlag;
constexpr uint32_t kAf = sys::kAuxCarryFlag;
constexpr uint32_t kZf = sys::kZeroFlag;
constexpr uint32_t kSf = sys::kSignFlag;
constexpr uint32_t kOf = sys::kOverflowFlag;
constexpr uint8_t kGeneralProtection = 0x0D;

enum Kind { kRol = 0, kRor = 1, kRcl = 2, kRcr = 3, kShl = 4, kShr = 5, kSal = 6, kSar = 7 };

bool even_parity(uint32_t value) {
  return (__builtin_popcount(value & 0xFF) & 1) == 0;
}

struct Shifted {
  uint32_t value;
  uint32_t flags;  // CF PF AF ZF SF OF as they come out
};

// One shift or rotate of `dest` (`width` bits) by a count already masked to
// five bits and not 0, with the flags `flags` as they were.
Shifted shift(int kind, uint32_t dest, uint32_t count, int width, uint32_t flags) {
  const uint64_t mask = (uint64_t{1} << width) - 1;
  const uint32_t msb_bit = uint32_t(1) << (width - 1);
  const uint64_t d = dest & mask;
  uint64_t result = d;
  bool cf = (flags & kCf) != 0;
  bool of = (flags & kOf) != 0;
  bool result_flags = true;  // SF, ZF and PF follow the result
  switch (kind) {
    case kRol:
    case kRor: {
      const uint32_t k = count % uint32_t(width);
      result = kind == kRol ? ((d << k) | (d >> ((width - k) % width))) & mask
                            : ((d >> k) | (d << ((width - k) % width))) & mask;
      const bool msb = (result & msb_bit) != 0;
      if (kind == kRol) {
        cf = (result & 1) != 0;
        of = msb != cf;
      } else {
        cf = msb;
        of = msb != ((result & (msb_bit >> 1)) != 0);
      }
      result_flags = false;
      break;
    }
    case kRcl:
    case kRcr: {
      const uint32_t k = width == 32 ? count : count % uint32_t(width + 1);
      if (kind == kRcr) of = ((d & msb_bit) != 0) != cf;
      // The operand and the carry as one rotated value of width + 1 bits.
      const int w = width + 1;
      const uint64_t wide_mask = (uint64_t{1} << w) - 1;
      const uint64_t wide = (uint64_t{cf} << width) | d;
      const uint64_t rotated = k == 0 ? wide
                                      : (kind == kRcl ? ((wide << k) | (wide >> (w - k)))
                                                      : ((wide >> k) | (wide << (w - k)))) &
                                            wide_mask;
      result = rotated & mask;
      cf = (rotated >> width) & 1;
      if (kind == kRcl) of = ((result & msb_bit) != 0) != cf;
      result_flags = false;
      break;
    }
    case kShl:
    case kSal:
      cf = count <= uint32_t(width) && ((d >> (width - count)) & 1) != 0;
      result = count < uint32_t(width) ? (d << count) & mask : 0;
      of = ((result & msb_bit) != 0) != cf;
      break;
    case kShr:
      cf = count <= uint32_t(width) && ((d >> (count - 1)) & 1) != 0;
      result = count < uint32_t(width) ? d >> count : 0;
      of = (d & msb_bit) != 0;
      break;
    case kSar: {
      const int64_t signed_d = (d & msb_bit) != 0 ? int64_t(d) - int64_t(mask) - 1 : int64_t(d);
      const uint32_t k = count < uint32_t(width) ? count : uint32_t(width);
      cf = ((signed_d >> (k - 1)) & 1) != 0;
      result = uint64_t(signed_d >> k) & mask;
      of = false;
      break;
    }
  }
  uint32_t out = flags & ~(kCf | kOf);
  if (cf) out |= kCf;
  if (of) out |= kOf;
  if (result_flags) {
    out &= ~(kPf | kAf | kZf | kSf);
    if (even_parity(uint32_t(result))) out |= kPf;
    if (result == 0) out |= kZf;
    if ((result & msb_bit) != 0) out |= kSf;
  }
  return {uint32_t(result), out};
}

// SHLD and SHRD: dest shifted by `count` (masked, not 0), the bits coming in
// from src.
Shifted double_shift(bool left, uint32_t dest, uint32_t src, uint32_t count, int width,
                     uint32_t flags) {
  const uint64_t mask = (uint64_t{1} << width) - 1;
  const uint32_t msb_bit = uint32_t(1) << (width - 1);
  const uint64_t d = dest & mask;
  const uint64_t s = src & mask;
  uint64_t result;
  bool cf;
  if (left) {
    const uint64_t both = (d << width) | s;  // dest:src
    result = ((both << count) >> width) & mask;
    cf = count <= uint32_t(width) ? ((d >> (width - count)) & 1) != 0
                                  : ((s >> (2 * width - count)) & 1) != 0;
  } else {
    const uint64_t both = (s << width) | d;  // src:dest
    result = (both >> count) & mask;
    cf = ((both >> (count - 1)) & 1) != 0;
  }
  uint32_t out = flags & ~(kCf | kOf | kPf | kAf | kZf | kSf);
  if (cf) out |= kCf;
  if (((result ^ d) & msb_bit) != 0) out |= kOf;
  if (even_parity(uint32_t(result))) out |= kPf;
  if (result == 0) out |= kZf;
  if ((result & msb_bit) != 0) out |= kSf;
  return {uint32_t(result), out};
}

}  // namespace

int Cpu::shift_instruction(int prefixes, uint8_t opcode, const InstructionPrefixes& p) {
  auto& x86 = emu_->x86;
  const auto byte_at = [&](int i) {
    return ram_[(x86.R_CS_BASE + uint16_t(x86.R_IP + i)) & kAddressMask];
  };
  uint32_t* const regs32[8] = {&x86.R_EAX, &x86.R_ECX, &x86.R_EDX, &x86.R_EBX,
                               &x86.R_ESP, &x86.R_EBP, &x86.R_ESI, &x86.R_EDI};
  const auto regs = [&](int i) { return *regs32[i]; };
  const bool two_byte = opcode == 0x0F;
  const uint8_t op = two_byte ? byte_at(prefixes + 1) : opcode;
  const int at = prefixes + (two_byte ? 2 : 1);
  const modrm::Operand o = modrm::decode(byte_at, regs, at, p.address32, p.segment);
  const bool byte_operation = !two_byte && (op & 1) == 0;
  const int width = byte_operation ? 8 : (p.operand32 ? 32 : 16);

  int length = at + o.length;
  uint32_t count;
  if (two_byte ? (op == 0xA4 || op == 0xAC) : (op == 0xC0 || op == 0xC1)) {
    count = byte_at(length++);
  } else if (!two_byte && (op == 0xD0 || op == 0xD1)) {
    count = 1;
  } else {
    count = x86.R_ECX & 0xFF;
  }
  count &= 31;

  const sys::FarPtr here{x86.R_IP, x86.R_CS};
  const uint32_t bytes = uint32_t(width / 8);
  uint32_t linear = 0;
  uint32_t dest;
  if (o.memory) {
    if (uint64_t{o.offset} + bytes - 1 > x86.seg[o.segment].limit) {
      exception_ = kGeneralProtection;
      exception_at_ = here;
      stop_ = Stop::kException;
      return 1;
    }
    linear = x86.seg[o.segment].base + o.offset;
    dest = read(linear, bytes);
  } else if (width == 8) {
    dest = (*regs32[o.rm & 3] >> (o.rm < 4 ? 0 : 8)) & 0xFF;
  } else {
    dest = *regs32[o.rm];
  }

  if (count != 0) {
    const uint32_t flags = x86.R_EFLG;
    const Shifted s = two_byte ? double_shift(op == 0xA4 || op == 0xA5, dest, *regs32[o.reg_field],
                                              count, width, flags)
                               : shift(o.reg_field, dest, count, width, flags);
    x86.R_EFLG = s.flags;
    if (o.memory) {
      write(linear, s.value, bytes);
    } else if (width == 8) {
      const int shift_bits = o.rm < 4 ? 0 : 8;
      uint32_t& r = *regs32[o.rm & 3];
      r = (r & ~(uint32_t{0xFF} << shift_bits)) | (s.value << shift_bits);
    } else if (width == 16) {
      *regs32[o.rm] = (*regs32[o.rm] & 0xFFFF0000u) | s.value;
    } else {
      *regs32[o.rm] = s.value;
    }
  }
  x86.R_IP = uint16_t(x86.R_IP + length);
  ++x86.R_TSC;
  return kRanHere;
}

}  // namespace pc
