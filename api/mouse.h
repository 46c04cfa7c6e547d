// The mouse driver's functions (INT 33h), by their number in AX, and what
// they exchange.
#pragma once

#include <cstdint>

namespace api {

enum MouseFunction : uint16_t {
  // AX = FFFFh when a driver answered (AX comes back 0 from a vector that
  // leads to a bare IRET).
  kMouseReset = 0x0000,
  // The driver counts shows and hides: the pointer is drawn while shows
  // have caught up with hides.
  kMouseShowPointer = 0x0001,
  kMouseHidePointer = 0x0002,
  // BX = buttons, CX = column, DX = line.
  kMouseGetPosition = 0x0003,
  // CX = column, DX = line.
  kMouseSetPosition = 0x0004,
  // BX = button (0 left, 1 right) in; AX = buttons, BX = presses (releases)
  // since the last call, CX and DX = the place of the last one.
  kMousePressInformation = 0x0005,
  kMouseReleaseInformation = 0x0006,
  // CX = the events that call it, ES:DX = the handler, which the driver
  // reaches with CALL FAR: AX = events, BX = buttons, CX = column, DX = line.
  kMouseSetEventHandler = 0x000C,
};

// What kMouseReset gives when a driver is there.
constexpr uint16_t kMouseDriverPresent = 0xFFFF;

// Event bits: the mask of kMouseSetEventHandler, and AX in the handler.
enum MouseEvent : uint16_t {
  kMouseMoved = 0x01,
  kMouseLeftPressed = 0x02,
  kMouseLeftReleased = 0x04,
  kMouseRightPressed = 0x08,
  kMouseRightReleased = 0x10,
};

// The buttons word: bit 0 left, bit 1 right.
constexpr uint8_t kMouseLeftButton = 0x01;
constexpr uint8_t kMouseRightButton = 0x02;

}  // namespace api
