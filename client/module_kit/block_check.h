// Whether bytes read from a file are a whole screen block of a given size,
// before the host is asked to draw them: a block that is short or damaged
// is refused rather than drawn past its end.
#pragma once

#include <cstdint>

#include "client/binding/service_calls.h"

namespace client {

// True when the `length` bytes at `block` are one screen block (service 6's
// layout: header, length, size, the two planes' streams, trailer) of exactly
// `cells`' width and height, whose two streams end inside it and each give
// the rectangle's bytes, no more and no fewer.
bool is_whole_block(const uint8_t* block, uint16_t length, CellRect cells);

}  // namespace client
