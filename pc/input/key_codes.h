// Make codes of the PC keyboard (scan code set 1, as the keyboard controller
// hands them to INT 9), by the name of the key on the US layout.
//
// The 83-key keyboard's keys are 01h-53h. The enhanced keyboard's extra keys
// send E0h before a code of that range; they are written here as E0xxh.
#pragma once

#include <cstdint>

namespace pc::key {

constexpr uint16_t kExtended = 0xE000;

constexpr uint16_t kEsc = 0x01;
constexpr uint16_t k1 = 0x02;
constexpr uint16_t k2 = 0x03;
constexpr uint16_t k3 = 0x04;
constexpr uint16_t k4 = 0x05;
constexpr uint16_t k5 = 0x06;
constexpr uint16_t k6 = 0x07;
constexpr uint16_t k7 = 0x08;
constexpr uint16_t k8 = 0x09;
constexpr uint16_t k9 = 0x0A;
constexpr uint16_t k0 = 0x0B;
constexpr uint16_t kMinus = 0x0C;
constexpr uint16_t kEquals = 0x0D;
constexpr uint16_t kBackspace = 0x0E;
constexpr uint16_t kTab = 0x0F;
constexpr uint16_t kQ = 0x10;
constexpr uint16_t kW = 0x11;
constexpr uint16_t kE = 0x12;
constexpr uint16_t kR = 0x13;
constexpr uint16_t kT = 0x14;
constexpr uint16_t kY = 0x15;
constexpr uint16_t kU = 0x16;
constexpr uint16_t kI = 0x17;
constexpr uint16_t kO = 0x18;
constexpr uint16_t kP = 0x19;
constexpr uint16_t kLeftBracket = 0x1A;
constexpr uint16_t kRightBracket = 0x1B;
constexpr uint16_t kEnter = 0x1C;
constexpr uint16_t kCtrl = 0x1D;
constexpr uint16_t kA = 0x1E;
constexpr uint16_t kS = 0x1F;
constexpr uint16_t kD = 0x20;
constexpr uint16_t kF = 0x21;
constexpr uint16_t kG = 0x22;
constexpr uint16_t kH = 0x23;
constexpr uint16_t kJ = 0x24;
constexpr uint16_t kK = 0x25;
constexpr uint16_t kL = 0x26;
constexpr uint16_t kSemicolon = 0x27;
constexpr uint16_t kQuote = 0x28;
constexpr uint16_t kBackquote = 0x29;
constexpr uint16_t kLeftShift = 0x2A;
constexpr uint16_t kBackslash = 0x2B;
constexpr uint16_t kZ = 0x2C;
constexpr uint16_t kX = 0x2D;
constexpr uint16_t kC = 0x2E;
constexpr uint16_t kV = 0x2F;
constexpr uint16_t kB = 0x30;
constexpr uint16_t kN = 0x31;
constexpr uint16_t kM = 0x32;
constexpr uint16_t kComma = 0x33;
constexpr uint16_t kPeriod = 0x34;
constexpr uint16_t kSlash = 0x35;
constexpr uint16_t kRightShift = 0x36;
constexpr uint16_t kPrtScStar = 0x37;  // '*'; Print Screen with Shift
constexpr uint16_t kAlt = 0x38;
constexpr uint16_t kSpace = 0x39;
constexpr uint16_t kCapsLock = 0x3A;
constexpr uint16_t kF1 = 0x3B;
constexpr uint16_t kF2 = 0x3C;
constexpr uint16_t kF3 = 0x3D;
constexpr uint16_t kF4 = 0x3E;
constexpr uint16_t kF5 = 0x3F;
constexpr uint16_t kF6 = 0x40;
constexpr uint16_t kF7 = 0x41;
constexpr uint16_t kF8 = 0x42;
constexpr uint16_t kF9 = 0x43;
constexpr uint16_t kF10 = 0x44;
constexpr uint16_t kNumLock = 0x45;     // Pause with Ctrl
constexpr uint16_t kScrollLock = 0x46;  // Break with Ctrl
constexpr uint16_t kHome = 0x47;        // the numeric keypad, 47h-53h
constexpr uint16_t kUp = 0x48;
constexpr uint16_t kPageUp = 0x49;
constexpr uint16_t kKeypadMinus = 0x4A;
constexpr uint16_t kLeft = 0x4B;
constexpr uint16_t kKeypad5 = 0x4C;
constexpr uint16_t kRight = 0x4D;
constexpr uint16_t kKeypadPlus = 0x4E;
constexpr uint16_t kEnd = 0x4F;
constexpr uint16_t kDown = 0x50;
constexpr uint16_t kPageDown = 0x51;
constexpr uint16_t kInsert = 0x52;
constexpr uint16_t kDelete = 0x53;
constexpr uint16_t kLastOf83 = kDelete;

// The enhanced keyboard's own keys: the cursor block between the main keys and
// the keypad works as cursor keys whatever Num Lock says.
constexpr uint16_t kKeypadEnter = kExtended | kEnter;
constexpr uint16_t kRightCtrl = kExtended | kCtrl;
constexpr uint16_t kKeypadSlash = kExtended | kSlash;
constexpr uint16_t kPrintScreen = kExtended | kPrtScStar;
constexpr uint16_t kRightAlt = kExtended | kAlt;
constexpr uint16_t kGreyHome = kExtended | kHome;
constexpr uint16_t kGreyUp = kExtended | kUp;
constexpr uint16_t kGreyPageUp = kExtended | kPageUp;
constexpr uint16_t kGreyLeft = kExtended | kLeft;
constexpr uint16_t kGreyRight = kExtended | kRight;
constexpr uint16_t kGreyEnd = kExtended | kEnd;
constexpr uint16_t kGreyDown = kExtended | kDown;
constexpr uint16_t kGreyPageDown = kExtended | kPageDown;
constexpr uint16_t kGreyInsert = kExtended | kInsert;
constexpr uint16_t kGreyDelete = kExtended | kDelete;

}  // namespace pc::key
