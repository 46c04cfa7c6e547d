// Byte strings between DOS and the memory of the simulated PC. DOS normalises
// a buffer's address before a transfer, so a buffer is a run of linear
// addresses from its far address on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/core/memory.h"
#include "sys/regs.h"

namespace pc::dos {

std::vector<uint8_t> read_bytes(Memory& memory, sys::FarPtr from, uint32_t count);
void write_bytes(Memory& memory, sys::FarPtr to, const uint8_t* bytes, uint32_t count);
inline void write_bytes(Memory& memory, sys::FarPtr to, const std::vector<uint8_t>& bytes) {
  write_bytes(memory, to, bytes.data(), uint32_t(bytes.size()));
}
void fill_bytes(Memory& memory, sys::FarPtr to, uint8_t value, uint32_t count);

// A zero-terminated string; at most `limit` bytes are looked at.
std::string read_asciiz(Memory& memory, sys::FarPtr from, uint32_t limit = 128);

sys::FarPtr read_far_pointer(Memory& memory, sys::FarPtr at);
void write_far_pointer(Memory& memory, sys::FarPtr at, sys::FarPtr value);

}  // namespace pc::dos
