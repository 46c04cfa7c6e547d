// The BIOS data area at 0040:0000: the fields this machine keeps.
#pragma once

#include <cstdint>

namespace pc::bda {

constexpr uint16_t kBiosDataSegment = 0x0040;
constexpr uint32_t kBase = 0x400;

constexpr uint16_t kLptPorts = 0x08;   // 3 words: base ports of LPT1..LPT3, 0 = none
constexpr uint16_t kEquipment = 0x10;  // bits 4-5: 10b colour 80x25, 11b monochrome
constexpr uint16_t kMemorySizeKb = 0x13;
constexpr uint16_t kKeyboardFlags =
    0x17;  // 0 RShift, 1 LShift, 2 Ctrl, 3 Alt, 4 Scroll, 5 Num, 6 Caps, 7 Ins
constexpr uint16_t kKeyboardFlags2 = 0x18;
constexpr uint16_t kKeyboardHead = 0x1A;
constexpr uint16_t kKeyboardTail = 0x1C;
constexpr uint16_t kKeyboardBuffer = 0x1E;  // 16 words, up to 003Dh
constexpr uint16_t kKeyboardBufferEnd = 0x3E;
constexpr uint16_t kVideoMode = 0x49;
constexpr uint16_t kColumns = 0x4A;
constexpr uint16_t kPageSize = 0x4C;
constexpr uint16_t kPageStart = 0x4E;
constexpr uint16_t kCursorPositions = 0x50;  // 8 words, low byte column, high byte row
constexpr uint16_t kCursorShape = 0x60;      // low byte end line, high byte start line
constexpr uint16_t kActivePage = 0x62;
constexpr uint16_t kCrtcPort = 0x63;
constexpr uint16_t kModeControl = 0x65;
constexpr uint16_t kCgaPalette = 0x66;
constexpr uint16_t kTickCount = 0x6C;  // dword
constexpr uint16_t kMidnightFlag = 0x70;
constexpr uint16_t kKeyboardStart = 0x80;
constexpr uint16_t kKeyboardEnd = 0x82;
constexpr uint16_t kRowsMinusOne = 0x84;
constexpr uint16_t kCharHeight = 0x85;

// Flag bits of kKeyboardFlags.
constexpr uint8_t kRightShiftDown = 0x01;
constexpr uint8_t kLeftShiftDown = 0x02;
constexpr uint8_t kCtrlDown = 0x04;
constexpr uint8_t kAltDown = 0x08;
constexpr uint8_t kScrollLockOn = 0x10;
constexpr uint8_t kNumLockOn = 0x20;
constexpr uint8_t kCapsLockOn = 0x40;
constexpr uint8_t kInsertOn = 0x80;

// The tick count goes back to 0 when it reaches a day's worth of ticks.
constexpr uint32_t kTicksPerDay = 0x1800B0;

constexpr uint32_t at(uint16_t offset) {
  return kBase + offset;
}

}  // namespace pc::bda
