// Registers and far pointers as a real-mode program sees them.
//
// This header is shared by every target: it uses only freestanding headers.
#pragma once

#include <cstdint>

namespace sys {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the 8086 is little-endian");

// FLAGS bits of the 8086.
enum Flag : uint16_t {
  kCarryFlag = 0x0001,
  kParityFlag = 0x0004,
  kAuxCarryFlag = 0x0010,
  kZeroFlag = 0x0040,
  kSignFlag = 0x0080,
  kTrapFlag = 0x0100,
  kInterruptFlag = 0x0200,
  kDirectionFlag = 0x0400,
  kOverflowFlag = 0x0800,
};

// A segment:offset address. The layout is the one of a far pointer in memory
// (offset word first), so an interrupt vector can be read into it directly.
struct FarPtr {
  uint16_t off = 0;
  uint16_t seg = 0;

  // The 20-bit address the 8086 forms, wrapping at 1 MiB as it does.
  constexpr uint32_t linear() const { return ((uint32_t{seg} << 4) + off) & 0xFFFFFu; }
  constexpr bool is_null() const { return off == 0 && seg == 0; }
  constexpr FarPtr plus(uint16_t delta) const { return FarPtr{uint16_t(off + delta), seg}; }
  friend constexpr bool operator==(FarPtr a, FarPtr b) { return a.off == b.off && a.seg == b.seg; }
};
static_assert(sizeof(FarPtr) == 4);

constexpr FarPtr far_ptr(uint16_t seg, uint16_t off) {
  return FarPtr{off, seg};
}

namespace detail {
inline uint8_t& low_byte(uint16_t& w) {
  return reinterpret_cast<uint8_t*>(&w)[0];
}
inline uint8_t& high_byte(uint16_t& w) {
  return reinterpret_cast<uint8_t*>(&w)[1];
}
}  // namespace detail

// The register set handed to and returned by a software interrupt, laid out as
// the frame an interrupt entry point sees on the stack, lowest address first:
// BP, DI, SI, DS, ES, DX, CX, BX, AX (pushed by the entry point), then IP, CS,
// FLAGS (pushed by the INT instruction).
struct Regs {
  uint16_t bp = 0;
  uint16_t di = 0;
  uint16_t si = 0;
  uint16_t ds = 0;
  uint16_t es = 0;
  uint16_t dx = 0;
  uint16_t cx = 0;
  uint16_t bx = 0;
  uint16_t ax = 0;
  uint16_t ip = 0;
  uint16_t cs = 0;
  uint16_t flags = 0;

  uint8_t& al() { return detail::low_byte(ax); }
  uint8_t& ah() { return detail::high_byte(ax); }
  uint8_t& bl() { return detail::low_byte(bx); }
  uint8_t& bh() { return detail::high_byte(bx); }
  uint8_t& cl() { return detail::low_byte(cx); }
  uint8_t& ch() { return detail::high_byte(cx); }
  uint8_t& dl() { return detail::low_byte(dx); }
  uint8_t& dh() { return detail::high_byte(dx); }
  uint8_t al() const { return uint8_t(ax); }
  uint8_t ah() const { return uint8_t(ax >> 8); }
  uint8_t bl() const { return uint8_t(bx); }
  uint8_t bh() const { return uint8_t(bx >> 8); }
  uint8_t cl() const { return uint8_t(cx); }
  uint8_t ch() const { return uint8_t(cx >> 8); }
  uint8_t dl() const { return uint8_t(dx); }
  uint8_t dh() const { return uint8_t(dx >> 8); }

  bool flag(Flag f) const { return (flags & f) != 0; }
  void set_flag(Flag f, bool on) { flags = on ? uint16_t(flags | f) : uint16_t(flags & ~f); }
  bool carry() const { return flag(kCarryFlag); }
  void set_carry(bool on) { set_flag(kCarryFlag, on); }
  bool zero() const { return flag(kZeroFlag); }
  void set_zero(bool on) { set_flag(kZeroFlag, on); }
};
static_assert(sizeof(Regs) == 24, "twelve 16-bit words");

}  // namespace sys
