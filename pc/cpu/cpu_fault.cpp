// Faults of guest code. The report names the instruction's address and its
// first bytes, which is what a person needs to find it in a listing.
#include <cstdio>

#include "pc/cpu/cpu.h"
#include "pc/cpu/x86emu_library.h"
#include "pc/machine.h"

namespace pc {

namespace {
constexpr int kBytesShown = 8;
}  // namespace

// The real-mode exceptions of a 386 (Intel 80386 Programmer's Reference
// Manual, chapter 9) that a program can cause without a handler of its own.
const char* Cpu::exception_name(uint8_t number) {
  switch (number) {
    case 0x00:
      return "a divide error";
    case 0x01:
      return "a debug exception";
    case 0x05:
      return "a BOUND range exceeded";
    case 0x06:
      return "an invalid opcode";
    case 0x07:
      return "a coprocessor instruction, and there is no coprocessor";
    case 0x0C:
      return "a stack fault";
    case 0x0D:
      return "a general protection fault (an access past the end of a segment)";
    default:
      return "a processor exception";
  }
}

std::string Cpu::bytes_at(sys::FarPtr at) const {
  std::string text;
  for (int i = 0; i < kBytesShown; ++i) {
    char b[4];
    std::snprintf(b, sizeof b, "%02X", ram_[at.plus(uint16_t(i)).linear()]);
    if (i > 0) text += ' ';
    text += b;
  }
  return text;
}

void Cpu::fault(const std::string& what, sys::FarPtr at) const {
  char where[16];
  std::snprintf(where, sizeof where, "%04X:%04X", at.seg, at.off);
  m_.fault(what + " at " + where + " (" + bytes_at(at) + ")");
}

std::string Cpu::location() const {
  const sys::FarPtr at{emu_->x86.R_IP, emu_->x86.R_CS};
  char where[16];
  std::snprintf(where, sizeof where, "%04X:%04X", at.seg, at.off);
  return std::string(where) + " (" + bytes_at(at) + ")";
}

}  // namespace pc
