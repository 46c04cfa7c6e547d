// The hard copy of the emulated screen on the dot-matrix printer: service 32,
// and what Print Screen runs while graphics mode is on.
#pragma once

#include <cstdint>

namespace host {

// Prints the forme plane, doubled in both directions when double_size is not
// 0. Returns 0 when the whole screen was printed, 0xFF when the printer was
// not ready at the start and nothing was sent, else the printer status that
// stopped the printing.
uint8_t hard_copy(uint8_t double_size);

}  // namespace host
