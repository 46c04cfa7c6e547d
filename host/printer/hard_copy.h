// The hard copy of the emulated screen on the dot-matrix printer: service 32,
// and what Print Screen runs while graphics mode is on.
//
// The forme plane is printed a quarter turn clockwise: one bit-image band
// per byte column of the screen, from its left column down the paper, each
// band running from the screen's bottom line at its left end to its top line
// at its right end, the leftmost pixel of a byte the top dot. With double
// size each pixel is 2 x 2 dots, a column's left and right four pixels in
// two bands.
#pragma once

#include <cstdint>

#include "sys/regs.h"

namespace host {

// What the hard copy keeps while it prints.
struct PrinterState {
  // 0: one dot per pixel; any other value: 2 x 2 dots per pixel.
  uint8_t double_size = 0;
  // Low and high byte of the columns of every bit-image band: 200, or 400
  // with double size.
  uint8_t columns_low = 0;
  uint8_t columns_high = 0;
  // 0xFF while a hard copy runs: one started meanwhile (Print Screen during
  // service 32) would send its page into the middle of this one's.
  uint8_t printing = 0x00;
};

// Prints the forme plane, doubled in both directions when double_size is not
// 0. Returns 0 when the whole screen was printed, 0xFF when the printer was
// not ready at the start (or another hard copy is under way) and nothing was
// sent, else the printer status that stopped the printing.
uint8_t hard_copy(uint8_t double_size);

void service_hard_copy(sys::Regs& frame);  // 32

}  // namespace host
