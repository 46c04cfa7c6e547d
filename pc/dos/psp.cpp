/*
 * Lays out a new PSP in guest memory and gives access to the job file table it points to. The
 * build step leaves the size and pointer fields describing the PSP's own 20 entries. JobFileTable
 * keeps no copy of either field but reads them from guest memory on each access, so the PSP must
 * be filled in first.
 */
#include "pc/dos/psp.h"

#include "pc/dos/guest_memory.h"

namespace pc::dos::psp {

namespace {
constexpr uint8_t kIntOpcode = 0xCD;
constexpr uint8_t kRetfOpcode = 0xCB;
constexpr uint16_t kFcbNameBytes = 11;
}  // namespace

void build(Memory& memory, uint16_t segment, const Fields& fields) {
  // Must come first: later steps rely on the zeros, such as the command tail's length byte at 80h.
  fill_bytes(memory, at(segment, 0), 0, 0x100);
  const uint32_t base = at(segment, 0).linear();
  memory.write8(base + kPspInt20, kIntOpcode);
  memory.write8(base + kPspInt20 + 1, 0x20);
  memory.write16(base + kPspMemoryTop, fields.memory_top);
  write_far_pointer(memory, at(segment, kPspTerminateAddress), fields.terminate_address);
  write_far_pointer(memory, at(segment, kPspBreakAddress), fields.break_address);
  write_far_pointer(memory, at(segment, kPspCriticalAddress), fields.critical_address);
  memory.write16(base + kPspParent, fields.parent);
  // Zero would not do here, as it is a valid system file table index.
  fill_bytes(memory, at(segment, kPspJobFileTable), kUnusedHandle, kJftEntries);
  memory.write16(base + kPspEnvironment, fields.environment);
  memory.write16(base + kPspJftSize, kJftEntries);
  write_far_pointer(memory, at(segment, kPspJftPointer), at(segment, kPspJobFileTable));
  write_far_pointer(memory, at(segment, kPspPreviousPsp), sys::FarPtr{0xFFFF, 0xFFFF});
  memory.write8(base + kPspDosCall, kIntOpcode);
  memory.write8(base + kPspDosCall + 1, 0x21);
  memory.write8(base + kPspDosCall + 2, kRetfOpcode);
  // The + 1 skips the FCB's drive byte, which stays 0.
  fill_bytes(memory, at(segment, kPspFcb1 + 1), ' ', kFcbNameBytes);
  fill_bytes(memory, at(segment, kPspFcb2 + 1), ' ', kFcbNameBytes);
  memory.write8(base + kPspCommandTail + 1, kCommandTailEnd);
}

JobFileTable::JobFileTable(Memory& memory, uint16_t psp_segment)
    : memory_(memory), psp_(psp_segment) {}

uint16_t JobFileTable::size() const {
  return memory_.read16(at(psp_, kPspJftSize).linear());
}

// Does no range check, so callers compare with size() first. In a fresh PSP handle 5 lies at
// offset 18h + 5 = 1Dh.
uint32_t JobFileTable::entry_address(uint16_t handle) const {
  const sys::FarPtr table = read_far_pointer(memory_, at(psp_, kPspJftPointer));
  return table.plus(handle).linear();
}

uint8_t JobFileTable::get(uint16_t handle) const {
  if (handle >= size()) return kUnusedHandle;
  return memory_.read8(entry_address(handle));
}

// A handle past the table's end is ignored.
void JobFileTable::set(uint16_t handle, uint8_t entry) {
  if (handle < size()) memory_.write8(entry_address(handle), entry);
}

int JobFileTable::first_free() const {
  const uint16_t n = size();
  for (uint16_t h = 0; h < n; ++h) {
    if (get(h) == kUnusedHandle) return h;
  }
  return -1;
}

}  // namespace pc::dos::psp
