// The processor's arithmetic against the x86 processor this test runs on: the
// same instructions with the same operands and input flags must give the
// same results and the same flags, wherever Intel's manuals define them
// (flags they leave undefined are not compared: a 386 and a later processor
// may differ there). ALU operations, INC, DEC, NEG and NOT, shifts and
// rotates by every count, MUL, IMUL, DIV and IDIV, the bit tests and scans,
// SHLD and SHRD, extensions, LAHF, SAHF and SETcc, in 8, 16 and 32 bits, as
// the compiler's code for real mode uses them all. (The decimal adjustments
// cannot run on this machine's processor in 64-bit mode.) No published x86 test suite is to be had
// from the package registries; the host's processor stands in for one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "pc/cpu/cpu.h"
#include "pc/machine.h"
#include "pc/runtime/program_end.h"

#if defined(__x86_64__)

namespace {

struct Operands {
  uint32_t eax = 0, ebx = 0, ecx = 0, edx = 0;
  uint32_t flags = 0;
  bool operator==(const Operands&) const = default;
};

using HostOp = void (*)(Operands&);

// The instruction run on this machine's processor, between a POPF of the
// input flags and a PUSHF of the output ones. The red zone below the stack
// pointer is stepped over, as the pushes would clobber it.
#define HOST_OP(body)                                                              \
  [](Operands& o) {                                                                \
    uint64_t f = o.flags | 0x202u;                                                 \
    asm volatile("sub $128, %%rsp\n\tpush %[f]\n\tpopfq\n\t" body                  \
                 "\n\tpushfq\n\tpop %[f]\n\tadd $128, %%rsp"                       \
                 : "+a"(o.eax), "+b"(o.ebx), "+c"(o.ecx), "+d"(o.edx), [f] "+r"(f) \
                 :                                                                 \
                 : "cc", "memory");                                                \
    o.flags = uint32_t(f);                                                         \
  }

// Operand kinds, for the operands a case may take.
enum class Kind { kAlu, kShift, kRotate, kDoubleShift, kDivide, kSignedDivide, kScan };

struct Op {
  const char* name;
  std::vector<uint8_t> code;  // the guest's encoding, in 16-bit code
  HostOp host;
  int width;  // 8, 16 or 32
  Kind kind;
  uint32_t flags_defined;  // for shifts and rotates, those of a count above 1
};

// CF PF AF ZF SF OF.
constexpr uint32_t kArith = 0x8D5;
constexpr uint32_t kLogic = 0x8C5;  // AF undefined
constexpr uint32_t kCarryOverflow = 0x801;

const std::vector<Op>& ops() {
  static const std::vector<Op> table = {
      {"add16", {0x01, 0xD8}, HOST_OP("addw %%bx, %%ax"), 16, Kind::kAlu, kArith},
      {"adc16", {0x11, 0xD8}, HOST_OP("adcw %%bx, %%ax"), 16, Kind::kAlu, kArith},
      {"sub16", {0x29, 0xD8}, HOST_OP("subw %%bx, %%ax"), 16, Kind::kAlu, kArith},
      {"sbb16", {0x19, 0xD8}, HOST_OP("sbbw %%bx, %%ax"), 16, Kind::kAlu, kArith},
      {"cmp16", {0x39, 0xD8}, HOST_OP("cmpw %%bx, %%ax"), 16, Kind::kAlu, kArith},
      {"and16", {0x21, 0xD8}, HOST_OP("andw %%bx, %%ax"), 16, Kind::kAlu, kLogic},
      {"or16", {0x09, 0xD8}, HOST_OP("orw %%bx, %%ax"), 16, Kind::kAlu, kLogic},
      {"xor16", {0x31, 0xD8}, HOST_OP("xorw %%bx, %%ax"), 16, Kind::kAlu, kLogic},
      {"add8", {0x00, 0xD8}, HOST_OP("addb %%bl, %%al"), 8, Kind::kAlu, kArith},
      {"adc8", {0x10, 0xD8}, HOST_OP("adcb %%bl, %%al"), 8, Kind::kAlu, kArith},
      {"sub8", {0x28, 0xD8}, HOST_OP("subb %%bl, %%al"), 8, Kind::kAlu, kArith},
      {"sbb8", {0x18, 0xD8}, HOST_OP("sbbb %%bl, %%al"), 8, Kind::kAlu, kArith},
      {"and8", {0x20, 0xD8}, HOST_OP("andb %%bl, %%al"), 8, Kind::kAlu, kLogic},
      {"xor8", {0x30, 0xD8}, HOST_OP("xorb %%bl, %%al"), 8, Kind::kAlu, kLogic},
      {"add32", {0x66, 0x01, 0xD8}, HOST_OP("addl %%ebx, %%eax"), 32, Kind::kAlu, kArith},
      {"adc32", {0x66, 0x11, 0xD8}, HOST_OP("adcl %%ebx, %%eax"), 32, Kind::kAlu, kArith},
      {"sub32", {0x66, 0x29, 0xD8}, HOST_OP("subl %%ebx, %%eax"), 32, Kind::kAlu, kArith},
      {"sbb32", {0x66, 0x19, 0xD8}, HOST_OP("sbbl %%ebx, %%eax"), 32, Kind::kAlu, kArith},
      {"cmp32", {0x66, 0x39, 0xD8}, HOST_OP("cmpl %%ebx, %%eax"), 32, Kind::kAlu, kArith},
      {"or32", {0x66, 0x09, 0xD8}, HOST_OP("orl %%ebx, %%eax"), 32, Kind::kAlu, kLogic},
      {"inc16", {0x40}, HOST_OP("incw %%ax"), 16, Kind::kAlu, kArith},
      {"dec16", {0x48}, HOST_OP("decw %%ax"), 16, Kind::kAlu, kArith},
      {"neg16", {0xF7, 0xD8}, HOST_OP("negw %%ax"), 16, Kind::kAlu, kArith},
      {"not16", {0xF7, 0xD0}, HOST_OP("notw %%ax"), 16, Kind::kAlu, kArith},
      {"inc8", {0xFE, 0xC0}, HOST_OP("incb %%al"), 8, Kind::kAlu, kArith},
      {"neg8", {0xF6, 0xD8}, HOST_OP("negb %%al"), 8, Kind::kAlu, kArith},
      {"dec32", {0x66, 0x48}, HOST_OP("decl %%eax"), 32, Kind::kAlu, kArith},
      {"neg32", {0x66, 0xF7, 0xD8}, HOST_OP("negl %%eax"), 32, Kind::kAlu, kArith},
      {"rol16", {0xD3, 0xC0}, HOST_OP("rolw %%cl, %%ax"), 16, Kind::kRotate, 0x0D5},
      {"ror16", {0xD3, 0xC8}, HOST_OP("rorw %%cl, %%ax"), 16, Kind::kRotate, 0x0D5},
      {"rcl16", {0xD3, 0xD0}, HOST_OP("rclw %%cl, %%ax"), 16, Kind::kRotate, 0x0D5},
      {"rcr16", {0xD3, 0xD8}, HOST_OP("rcrw %%cl, %%ax"), 16, Kind::kRotate, 0x0D5},
      {"shl16", {0xD3, 0xE0}, HOST_OP("shlw %%cl, %%ax"), 16, Kind::kShift, 0x0C5},
      {"shr16", {0xD3, 0xE8}, HOST_OP("shrw %%cl, %%ax"), 16, Kind::kShift, 0x0C5},
      {"sar16", {0xD3, 0xF8}, HOST_OP("sarw %%cl, %%ax"), 16, Kind::kShift, 0x0C5},
      {"rol8", {0xD2, 0xC0}, HOST_OP("rolb %%cl, %%al"), 8, Kind::kRotate, 0x0D5},
      {"rcr8", {0xD2, 0xD8}, HOST_OP("rcrb %%cl, %%al"), 8, Kind::kRotate, 0x0D5},
      {"shl8", {0xD2, 0xE0}, HOST_OP("shlb %%cl, %%al"), 8, Kind::kShift, 0x0C5},
      {"sar8", {0xD2, 0xF8}, HOST_OP("sarb %%cl, %%al"), 8, Kind::kShift, 0x0C5},
      {"rol32", {0x66, 0xD3, 0xC0}, HOST_OP("roll %%cl, %%eax"), 32, Kind::kRotate, 0x0D5},
      {"rcl32", {0x66, 0xD3, 0xD0}, HOST_OP("rcll %%cl, %%eax"), 32, Kind::kRotate, 0x0D5},
      {"shl32", {0x66, 0xD3, 0xE0}, HOST_OP("shll %%cl, %%eax"), 32, Kind::kShift, 0x0C5},
      {"shr32", {0x66, 0xD3, 0xE8}, HOST_OP("shrl %%cl, %%eax"), 32, Kind::kShift, 0x0C5},
      {"sar32", {0x66, 0xD3, 0xF8}, HOST_OP("sarl %%cl, %%eax"), 32, Kind::kShift, 0x0C5},
      {"shld16",
       {0x0F, 0xA5, 0xD8},
       HOST_OP("shldw %%cl, %%bx, %%ax"),
       16,
       Kind::kDoubleShift,
       0x0C5},
      {"shrd16",
       {0x0F, 0xAD, 0xD8},
       HOST_OP("shrdw %%cl, %%bx, %%ax"),
       16,
       Kind::kDoubleShift,
       0x0C5},
      {"shrd32",
       {0x66, 0x0F, 0xAD, 0xD8},
       HOST_OP("shrdl %%cl, %%ebx, %%eax"),
       32,
       Kind::kDoubleShift,
       0x0C5},
      {"mul16", {0xF7, 0xE3}, HOST_OP("mulw %%bx"), 16, Kind::kAlu, kCarryOverflow},
      {"imul16", {0xF7, 0xEB}, HOST_OP("imulw %%bx"), 16, Kind::kAlu, kCarryOverflow},
      {"mul8", {0xF6, 0xE3}, HOST_OP("mulb %%bl"), 8, Kind::kAlu, kCarryOverflow},
      {"imul8", {0xF6, 0xEB}, HOST_OP("imulb %%bl"), 8, Kind::kAlu, kCarryOverflow},
      {"mul32", {0x66, 0xF7, 0xE3}, HOST_OP("mull %%ebx"), 32, Kind::kAlu, kCarryOverflow},
      {"imul16_2", {0x0F, 0xAF, 0xC3}, HOST_OP("imulw %%bx, %%ax"), 16, Kind::kAlu, kCarryOverflow},
      {"imul32_2",
       {0x66, 0x0F, 0xAF, 0xC3},
       HOST_OP("imull %%ebx, %%eax"),
       32,
       Kind::kAlu,
       kCarryOverflow},
      {"div16", {0xF7, 0xF3}, HOST_OP("divw %%bx"), 16, Kind::kDivide, 0},
      {"idiv16", {0xF7, 0xFB}, HOST_OP("idivw %%bx"), 16, Kind::kSignedDivide, 0},
      {"div8", {0xF6, 0xF3}, HOST_OP("divb %%bl"), 8, Kind::kDivide, 0},
      {"idiv8", {0xF6, 0xFB}, HOST_OP("idivb %%bl"), 8, Kind::kSignedDivide, 0},
      {"div32", {0x66, 0xF7, 0xF3}, HOST_OP("divl %%ebx"), 32, Kind::kDivide, 0},
      {"idiv32", {0x66, 0xF7, 0xFB}, HOST_OP("idivl %%ebx"), 32, Kind::kSignedDivide, 0},
      // The bit tests: CF defined, ZF unaffected.
      {"bt16", {0x0F, 0xA3, 0xD8}, HOST_OP("btw %%bx, %%ax"), 16, Kind::kAlu, 0x041},
      {"bts16", {0x0F, 0xAB, 0xD8}, HOST_OP("btsw %%bx, %%ax"), 16, Kind::kAlu, 0x041},
      {"btr32", {0x66, 0x0F, 0xB3, 0xD8}, HOST_OP("btrl %%ebx, %%eax"), 32, Kind::kAlu, 0x041},
      {"btc16", {0x0F, 0xBB, 0xD8}, HOST_OP("btcw %%bx, %%ax"), 16, Kind::kAlu, 0x041},
      // Sign and zero extensions, exchanges, the flags through AH, SETcc:
      // no flag changes but SAHF's.
      {"cbw", {0x98}, HOST_OP("cbtw"), 16, Kind::kAlu, kArith},
      {"cwd", {0x99}, HOST_OP("cwtd"), 16, Kind::kAlu, kArith},
      {"cwde", {0x66, 0x98}, HOST_OP("cwtl"), 32, Kind::kAlu, kArith},
      {"cdq", {0x66, 0x99}, HOST_OP("cltd"), 32, Kind::kAlu, kArith},
      {"movsx16_8", {0x0F, 0xBE, 0xC3}, HOST_OP("movsbw %%bl, %%ax"), 16, Kind::kAlu, kArith},
      {"movzx32_16",
       {0x66, 0x0F, 0xB7, 0xC3},
       HOST_OP("movzwl %%bx, %%eax"),
       32,
       Kind::kAlu,
       kArith},
      {"xchg16", {0x93}, HOST_OP("xchgw %%bx, %%ax"), 16, Kind::kAlu, kArith},
      {"lahf", {0x9F}, HOST_OP("lahf"), 16, Kind::kAlu, kArith},
      {"sahf", {0x9E}, HOST_OP("sahf"), 16, Kind::kAlu, 0x0D5},
      {"setb", {0x0F, 0x92, 0xC0}, HOST_OP("setb %%al"), 8, Kind::kAlu, kArith},
      {"setle", {0x0F, 0x9E, 0xC0}, HOST_OP("setle %%al"), 8, Kind::kAlu, kArith},
      {"bsf16", {0x0F, 0xBC, 0xC3}, HOST_OP("bsfw %%bx, %%ax"), 16, Kind::kScan, 0x040},
      {"bsr32", {0x66, 0x0F, 0xBD, 0xC3}, HOST_OP("bsrl %%ebx, %%eax"), 32, Kind::kScan, 0x040},
  };
  return table;
}

struct Case {
  const Op* op;
  Operands in;
};

uint32_t mask_of(int width) {
  return width == 32 ? 0xFFFFFFFFu : (1u << width) - 1;
}

// The flags a case's result may be compared on.
uint32_t defined_flags(const Case& c) {
  const Op& op = *c.op;
  if (op.kind != Kind::kShift && op.kind != Kind::kRotate && op.kind != Kind::kDoubleShift) {
    return op.flags_defined;
  }
  const uint32_t count = c.in.ecx & 31;
  if (count == 0) return kArith;  // nothing changes
  uint32_t defined = op.flags_defined | (count == 1 ? 0x800 : 0);
  // Shifts of the operand's whole width or more leave CF undefined.
  if (op.kind == Kind::kShift && count >= uint32_t(op.width)) defined &= ~1u;
  return defined;
}

// What a case's result is compared on: the registers the instruction
// writes, whole.
Operands result_of(const Case& c, const Operands& after) {
  Operands r = after;
  r.flags &= defined_flags(c);
  if (c.op->kind == Kind::kScan && (c.in.ebx & mask_of(c.op->width)) == 0) {
    r.eax = c.in.eax;  // a scan of zero leaves its destination undefined
  }
  return r;
}

std::vector<Case> cases() {
  std::mt19937 random(20270104);
  const uint32_t edges[] = {0,           1,           2,           0x7F,       0x80,    0xFF,
                            0x100,       0x7FFF,      0x8000,      0xFFFF,     0x10000, 0x7FFFFFFF,
                            0x80000000u, 0xFFFFFFFEu, 0xFFFFFFFFu, 0x12345678u};
  std::vector<Case> all;
  for (const Op& op : ops()) {
    const auto operands = [&](uint32_t a, uint32_t b, uint32_t count) {
      Operands in;
      in.eax = a;
      in.ebx = b;
      in.ecx = count;
      in.edx = random();
      // Any of CF PF AF ZF SF OF set: ADC, SBB and the rotates through the
      // carry take CF; the rest must leave what they do not define alone.
      in.flags = random() & kArith;
      const uint32_t m = mask_of(op.width);
      if (op.kind == Kind::kDivide) {
        if ((b & m) == 0) in.ebx = b = 1;
        // The quotient fits: the high half below the divisor.
        if (op.width == 8) {
          in.eax = (a & 0xFF) | (((a >> 8) % (b & 0xFF)) << 8);
        } else {
          in.edx = random() % (b & m);
        }
      } else if (op.kind == Kind::kSignedDivide) {
        if ((b & m) == 0 || (b & m) == m) in.ebx = b = 3;
        // The dividend is the sign extension of its low half.
        if (op.width == 8) {
          in.eax = uint32_t(int32_t(int8_t(a)) & 0xFFFF);
        } else if (op.width == 16) {
          in.edx = int16_t(a) < 0 ? 0xFFFF : 0;
        } else {
          in.edx = int32_t(a) < 0 ? 0xFFFFFFFFu : 0;
        }
      }
      all.push_back({&op, in});
    };
    if (op.kind == Kind::kShift || op.kind == Kind::kRotate || op.kind == Kind::kDoubleShift) {
      for (uint32_t count = 0; count < 34; ++count) {
        // SHLD and SHRD leave the result undefined past the operand's width.
        if (op.kind == Kind::kDoubleShift && (count & 31) > uint32_t(op.width)) continue;
        for (int k = 0; k < 4; ++k) operands(random(), random(), count);
        operands(edges[count % 16], edges[(count + 5) % 16], count);
      }
      continue;
    }
    for (const uint32_t a : edges) {
      for (const uint32_t b : {0u, 1u, 0x80u, 0x7FFFu, 0xFFFFu, 0x80000000u}) operands(a, b, 0);
    }
    for (int k = 0; k < 64; ++k) operands(random(), random(), random());
  }
  return all;
}

// Guest code for one case: the operands and flags loaded, the instruction,
// then EAX, EBX, ECX, EDX and FLAGS stored at DS:DI, DI moved on.
void append_case(std::vector<uint8_t>& code, const Case& c) {
  const auto imm32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) code.push_back(uint8_t(v >> (8 * i)));
  };
  for (const auto& [opcode, value] : {std::pair<uint8_t, uint32_t>{0xB8, c.in.eax},
                                      {0xBB, c.in.ebx},
                                      {0xB9, c.in.ecx},
                                      {0xBA, c.in.edx}}) {
    code.push_back(0x66);
    code.push_back(opcode);
    imm32(value);
  }
  code.insert(code.end(), {0x68, uint8_t(c.in.flags), uint8_t(c.in.flags >> 8), 0x9D});
  code.insert(code.end(), c.op->code.begin(), c.op->code.end());
  code.insert(code.end(), {0x9C,                    // PUSHF
                           0x66, 0x89, 0x05,        // MOV [DI],EAX
                           0x66, 0x89, 0x5D, 0x04,  // MOV [DI+4],EBX
                           0x66, 0x89, 0x4D, 0x08,  // MOV [DI+8],ECX
                           0x66, 0x89, 0x55, 0x0C,  // MOV [DI+12],EDX
                           0x8F, 0x45, 0x10,        // POP WORD [DI+16]
                           0x83, 0xC7, 0x14});      // ADD DI,20
}

constexpr uint16_t kCodeSegment = 0x1000;
constexpr uint16_t kDataSegment = 0x2000;
constexpr size_t kCasesPerRun = 1000;

TEST(CpuInstructions, GiveTheHostProcessorsResultsAndDefinedFlags) {
  pc::Machine m;
  m.cpu().set_guest_code([](uint32_t linear) { return linear >= 0x10000 && linear < 0x20000; });
  m.set_vector(0x20, m.add_routine("end", [](sys::Regs&) { pc::end_running_program(0); }));
  const std::vector<Case> all = cases();
  std::map<std::string, int> failures;
  size_t compared = 0;
  for (size_t first = 0; first < all.size(); first += kCasesPerRun) {
    const size_t n = std::min(kCasesPerRun, all.size() - first);
    // MOV AX,data; MOV DS,AX; XOR DI,DI; the cases; INT 20h.
    std::vector<uint8_t> code = {
        0xB8, uint8_t(kDataSegment), uint8_t(kDataSegment >> 8), 0x8E, 0xD8, 0x31, 0xFF};
    for (size_t i = 0; i < n; ++i) append_case(code, all[first + i]);
    code.insert(code.end(), {0xCD, 0x20});
    ASSERT_LT(code.size(), 0x10000u);
    std::copy(code.begin(), code.end(), m.memory().bytes() + uint32_t{kCodeSegment} * 16);
    try {
      m.cpu().run_program({{0, kCodeSegment}, {0xFFFE, 0x3000}, 0, 0});
    } catch (const pc::ProgramEnded&) {
    }
    for (size_t i = 0; i < n; ++i) {
      const Case& c = all[first + i];
      const uint8_t* out = m.memory().bytes() + uint32_t{kDataSegment} * 16 + 20 * i;
      Operands guest;
      std::memcpy(&guest.eax, out, 4);
      std::memcpy(&guest.ebx, out + 4, 4);
      std::memcpy(&guest.ecx, out + 8, 4);
      std::memcpy(&guest.edx, out + 12, 4);
      guest.flags = uint32_t(out[16] | (out[17] << 8));
      Operands host = c.in;
      c.op->host(host);
      ++compared;
      if (result_of(c, guest) == result_of(c, host)) continue;
      if (++failures[c.op->name] > 3) continue;
      ADD_FAILURE() << c.op->name << " EAX=" << std::hex << c.in.eax << " EBX=" << c.in.ebx
                    << " ECX=" << c.in.ecx << " EDX=" << c.in.edx << " FLAGS=" << c.in.flags
                    << ": the processor gives EAX=" << guest.eax << " EBX=" << guest.ebx
                    << " ECX=" << guest.ecx << " EDX=" << guest.edx << " FLAGS=" << guest.flags
                    << ", this machine's EAX=" << host.eax << " EBX=" << host.ebx
                    << " ECX=" << host.ecx << " EDX=" << host.edx << " FLAGS=" << host.flags
                    << " (compared: " << defined_flags(c) << ")";
    }
  }
  RecordProperty("cases", int(compared));
  EXPECT_GT(compared, 5000u);
  for (const auto& [name, count] : failures) ADD_FAILURE() << name << ": " << count << " cases";
}

}  // namespace

#endif  // __x86_64__
