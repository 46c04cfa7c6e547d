// The client's side of the INT 61h register convention: one block of ten
// words that every service call loads from and stores back into.
#pragma once

#include <cstdint>

namespace client {

// The words in the order the host's callers have always kept them. A word the
// client does not set before a call still holds what the previous call
// returned, so the block is loaded whole each time.
struct RegisterBlock {
  uint16_t flags;
  uint16_t ax;
  uint16_t bx;
  uint16_t cx;
  uint16_t dx;
  uint16_t si;
  uint16_t di;
  uint16_t bp;
  uint16_t ds;
  uint16_t es;
};

// INT 61h with AX..ES taken from the block; all ten words, FLAGS included,
// come back from the registers as the interrupt returned them.
void host_call(RegisterBlock& block);

}  // namespace client
