/*
 * Moves bytes, strings and far pointers in and out of simulated memory, turning each far address
 * into a linear one once and counting on from there, so a transfer does not wrap at the end of a
 * segment.
 */
#include "pc/dos/guest_memory.h"

namespace pc::dos {

std::vector<uint8_t> read_bytes(Memory& memory, sys::FarPtr from, uint32_t count) {
  std::vector<uint8_t> bytes(count);
  const uint32_t base = from.linear();
  for (uint32_t i = 0; i < count; ++i) bytes[i] = memory.read8(base + i);
  return bytes;
}

void write_bytes(Memory& memory, sys::FarPtr to, const uint8_t* bytes, uint32_t count) {
  const uint32_t base = to.linear();
  for (uint32_t i = 0; i < count; ++i) memory.write8(base + i, bytes[i]);
}

void fill_bytes(Memory& memory, sys::FarPtr to, uint8_t value, uint32_t count) {
  const uint32_t base = to.linear();
  for (uint32_t i = 0; i < count; ++i) memory.write8(base + i, value);
}

// The terminator is not part of the result; when the limit comes first, the text so far is
// returned without any sign that it was cut.
std::string read_asciiz(Memory& memory, sys::FarPtr from, uint32_t limit) {
  std::string text;
  const uint32_t base = from.linear();
  for (uint32_t i = 0; i < limit; ++i) {
    const uint8_t c = memory.read8(base + i);
    if (c == 0) break;
    text.push_back(char(c));
  }
  return text;
}

sys::FarPtr read_far_pointer(Memory& memory, sys::FarPtr at) {
  const uint32_t base = at.linear();
  // The offset is the low word, the segment the word above it.
  return sys::FarPtr{memory.read16(base), memory.read16(base + 2)};
}

void write_far_pointer(Memory& memory, sys::FarPtr at, sys::FarPtr value) {
  const uint32_t base = at.linear();
  memory.write16(base, value.off);
  memory.write16(base + 2, value.seg);
}

}  // namespace pc::dos
