// The mouse driver's functions (INT 33h), by their number in AX.
#pragma once

#include <cstdint>

namespace api {

enum MouseFunction : uint16_t {
  // The driver counts shows and hides: the pointer is drawn while shows
  // have caught up with hides.
  kMouseShowPointer = 0x0001,
  kMouseHidePointer = 0x0002,
};

}  // namespace api
