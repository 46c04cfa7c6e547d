// The host's mouse pointer, which stands for the MO5 light pen: where it is,
// how it is drawn over the emulated screen (never into the planes), and what
// the mouse did since the client last asked. One record for the host's life,
// shared by the mouse hook, the mouse event handler and the timer tick.
#pragma once

#include <cstdint>

#include "sys/regs.h"

namespace host {

// After a mouse event the pen counts as on the screen for this many ticks
// (about 2.1 s); a mouse left still reads as a lifted pen.
constexpr uint16_t kPenActivityTicks = 38;
// The ticks a polled pointer stays drawn when the client starts, and what a
// release of the right button switches back to from 0.
constexpr uint8_t kDefaultFlashTicks = 9;
// The least time between the ends of two light-pen button calls.
constexpr uint32_t kPenPacingTicks = 2;

constexpr uint8_t kPointerLines = 8;

// Presses or releases of one button since the client last asked, and where
// the last one happened.
struct ButtonEvents {
  uint16_t count = 0;
  int16_t x = 0;
  int16_t y = 0;
};

// ButtonEvents by kind, in the order of the driver's event bits 1 to 4.
enum ButtonEventKind : uint8_t {
  kLeftPress = 0,
  kLeftRelease = 1,
  kRightPress = 2,
  kRightRelease = 3,
  kButtonEventKinds = 4,
};

struct PointerState {
  sys::FarPtr saved_vector;  // INT 33h as it was before the mouse hook
  int16_t x = 0;             // 0..319
  int16_t y = 0;             // 0..199
  uint8_t buttons = 0;       // at the last event: bit 0 left, bit 1 right
  uint16_t shape = 1;        // 1..4 (pointer_shape.h)
  uint16_t offset = 0;       // plane offset of the block's top-left byte
  // The shape's rows rotated right by x mod 8; bit 15 the leftmost pixel.
  uint16_t rows[kPointerLines] = {};
  uint8_t erased = 0xFF;      // 0xFF while the pointer is not on the display
  uint8_t flash_ticks = 0;    // ticks left before a flash ends
  uint8_t flash_held = 0;     // 1 while function 1 holds the pointer shown
  int16_t show_counter = -1;  // 0 shown; below 0 hidden by that many hides
  uint16_t activity = 0;      // ticks left in which the pen counts as on the screen
  ButtonEvents events[kButtonEventKinds];
  uint32_t last_pen_time = 0;  // BIOS tick count when the last button call ended
  // 0xFF once a light-pen button call has ended: the first one does not wait.
  uint8_t pen_called = 0x00;
};

}  // namespace host
