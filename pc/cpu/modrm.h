// The operand that an instruction's ModR/M byte names: a register, or a
// memory operand's segment and offset, and how many bytes the ModR/M byte
// and what follows it (SIB, displacement) take. The 386's 16-bit and 32-bit
// addressing forms (Intel 80386 Programmer's Reference Manual, 17.2.1,
// tables 17-2 to 17-4).
#pragma once

#include <cstdint>

namespace pc::modrm {

// Segment registers in their encoding order, as the library numbers them.
enum Segment : int8_t { kEs = 0, kCs = 1, kSs = 2, kDs = 3, kFs = 4, kGs = 5, kDefault = -1 };

struct Operand {
  int reg_field = 0;    // bits 5-3 of the ModR/M byte
  bool memory = false;  // else the register rm
  int rm = 0;           // the register, when not memory
  int segment = kDs;    // the memory operand's segment
  uint32_t offset = 0;  // and its offset (16 bits in 16-bit addressing)
  int length = 0;       // ModR/M, SIB and displacement bytes
};

// Decodes the ModR/M byte at `at` of the instruction's bytes (byte(i) reads
// its i-th byte); regs(i) reads general register i (EAX, ECX, EDX, EBX, ESP,
// EBP, ESI, EDI). `segment` is the override prefix's, or kDefault.
template <class Bytes, class Regs>
Operand decode(Bytes byte, Regs regs, int at, bool address32, int segment) {
  Operand o;
  const uint8_t m = byte(at);
  const int mod = m >> 6;
  o.reg_field = (m >> 3) & 7;
  const int rm = m & 7;
  o.length = 1;
  if (mod == 3) {
    o.rm = rm;
    return o;
  }
  o.memory = true;
  const auto disp8 = [&](int i) { return uint32_t(int32_t(int8_t(byte(i)))); };
  const auto disp16 = [&](int i) { return uint32_t(byte(i) | (byte(i + 1) << 8)); };
  const auto disp32 = [&](int i) {
    return uint32_t(byte(i)) | (uint32_t(byte(i + 1)) << 8) | (uint32_t(byte(i + 2)) << 16) |
           (uint32_t(byte(i + 3)) << 24);
  };
  int default_segment = kDs;
  if (!address32) {
    // BX+SI, BX+DI, BP+SI, BP+DI, SI, DI, BP (disp16 alone with mod 0), BX.
    static constexpr int8_t kBase[8] = {3, 3, 5, 5, -1, -1, 5, 3};
    static constexpr int8_t kIndex[8] = {6, 7, 6, 7, 6, 7, -1, -1};
    uint32_t offset = 0;
    if (mod == 0 && rm == 6) {
      offset = disp16(at + 1);
      o.length += 2;
    } else {
      if (kBase[rm] >= 0) offset += regs(kBase[rm]);
      if (kIndex[rm] >= 0) offset += regs(kIndex[rm]);
      if (kBase[rm] == 5) default_segment = kSs;
      if (mod == 1) {
        offset += disp8(at + 1);
        o.length += 1;
      } else if (mod == 2) {
        offset += disp16(at + 1);
        o.length += 2;
      }
    }
    o.offset = offset & 0xFFFF;
  } else {
    uint32_t offset = 0;
    int base = rm;
    int after = at + 1;
    if (rm == 4) {  // a SIB byte follows
      const uint8_t sib = byte(after++);
      ++o.length;
      base = sib & 7;
      const int index = (sib >> 3) & 7;
      if (index != 4) offset += regs(index) << (sib >> 6);
    }
    if (base == 5 && mod == 0) {
      offset += disp32(after);
      o.length += 4;
      after += 4;
    } else {
      offset += regs(base);
      if (base == 4 || base == 5) default_segment = kSs;
    }
    if (mod == 1) {
      offset += disp8(after);
      o.length += 1;
    } else if (mod == 2) {
      offset += disp32(after);
      o.length += 4;
    }
    o.offset = offset;
  }
  o.segment = segment == kDefault ? default_segment : segment;
  return o;
}

}  // namespace pc::modrm
