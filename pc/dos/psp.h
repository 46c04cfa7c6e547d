// The program segment prefix: the 256 bytes DOS puts in front of every
// program, and the job file table in it that maps the program's handles to
// entries of the system file table.
#pragma once

#include <cstdint>

#include "pc/core/memory.h"
#include "sys/regs.h"

namespace pc::dos::psp {

constexpr uint16_t kParagraphs = 0x10;

// Offsets in the PSP.
constexpr uint16_t kPspInt20 = 0x00;             // CD 20
constexpr uint16_t kPspMemoryTop = 0x02;         // first segment after the program's block
constexpr uint16_t kPspTerminateAddress = 0x0A;  // INT 22h as the parent had it
constexpr uint16_t kPspBreakAddress = 0x0E;      // INT 23h
constexpr uint16_t kPspCriticalAddress = 0x12;   // INT 24h
constexpr uint16_t kPspParent = 0x16;
constexpr uint16_t kPspJobFileTable = 0x18;
constexpr uint16_t kPspEnvironment = 0x2C;
constexpr uint16_t kPspJftSize = 0x32;
constexpr uint16_t kPspJftPointer = 0x34;
constexpr uint16_t kPspPreviousPsp = 0x38;
constexpr uint16_t kPspDosCall = 0x50;  // CD 21 CB
constexpr uint16_t kPspFcb1 = 0x5C;
constexpr uint16_t kPspFcb2 = 0x6C;
constexpr uint16_t kPspCommandTail = 0x80;  // length byte, text, CR

constexpr uint16_t kJftEntries = 20;
constexpr uint8_t kUnusedHandle = 0xFF;
constexpr uint16_t kCommandTailBytes = 0x80;
// A command tail holds at most 126 characters: its length byte and the CR
// that ends it take the rest of the 128 bytes.
constexpr uint16_t kCommandTailMaxLength = 126;
constexpr uint8_t kCommandTailEnd = 0x0D;

// The fields a new PSP gets; the job file table is filled separately.
struct Fields {
  uint16_t memory_top = 0;
  sys::FarPtr terminate_address;
  sys::FarPtr break_address;
  sys::FarPtr critical_address;
  uint16_t parent = 0;
  uint16_t environment = 0;
};

// Clears the 256 bytes and writes the fixed parts (INT 20h, the DOS call, an
// empty job file table of 20 entries at 18h, blank FCBs, an empty command tail).
void build(Memory& memory, uint16_t segment, const Fields& fields);

inline sys::FarPtr at(uint16_t segment, uint16_t offset) {
  return sys::FarPtr{offset, segment};
}

// The job file table, wherever the PSP's pointer at 34h says it is.
class JobFileTable {
 public:
  JobFileTable(Memory& memory, uint16_t psp_segment);
  uint16_t size() const;
  // kUnusedHandle for a handle past the table's end.
  uint8_t get(uint16_t handle) const;
  void set(uint16_t handle, uint8_t entry);
  // The lowest unused handle, or -1.
  int first_free() const;

 private:
  uint32_t entry_address(uint16_t handle) const;

  Memory& memory_;
  uint16_t psp_;
};

}  // namespace pc::dos::psp
