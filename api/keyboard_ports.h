// The PC keyboard as a program that hooks its interrupt sees it: IRQ 1 is
// INT 9, port 60h holds the byte the keyboard sent last (a key's make code
// when pressed, and again for each typematic repeat while it is held; make
// code + 80h, its break code, when let go), and the handler ends the
// interrupt at the 8259's command port.
#pragma once

#include <cstdint>

namespace api {

constexpr uint8_t kKeyboardHardwareInterrupt = 0x09;
constexpr uint16_t kKeyboardDataPort = 0x60;
constexpr uint8_t kBreakBit = 0x80;

constexpr uint16_t kPicCommandPort = 0x20;
constexpr uint8_t kEndOfInterrupt = 0x20;

// The make codes of the shift keys, which repeat too while held.
constexpr uint8_t kCtrlMake = 0x1D;
constexpr uint8_t kLeftShiftMake = 0x2A;
constexpr uint8_t kRightShiftMake = 0x36;
constexpr uint8_t kAltMake = 0x38;

}  // namespace api
