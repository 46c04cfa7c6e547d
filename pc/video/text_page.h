// The character/attribute pairs a text mode shows, gathered from video memory
// where the CRTC's address counter wraps at the end of the adapter's memory.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pc {

// `memory_size` is a power of two; `start_bytes` is twice the CRTC start address.
inline void gather_text_page(const uint8_t* memory, uint32_t memory_size, uint32_t start_bytes,
                             uint8_t* out, size_t count) {
  for (size_t i = 0; i < count; ++i) out[i] = memory[(start_bytes + i) & (memory_size - 1)];
}

}  // namespace pc
