#include "host/input/function_keys.h"

namespace host {

namespace {

constexpr uint8_t kFirstScanCode = 0x3B;  // F1
constexpr uint8_t kLastScanCode = 0x53;   // Delete

// From F1 to Delete, the scan codes of the 83-key keyboard. End sends 0x16,
// the MO5's accent key, on its own; the two page keys share the MO5's 0x0C.
constexpr uint8_t kFunctionKeys[kLastScanCode - kFirstScanCode + 1] = {
    0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA,  // F1..F10
    0x00,                                                        // Num Lock
    0x00,                                                        // Scroll Lock
    0x1E,                                                        // Home
    0x0B,                                                        // Up
    0x0C,                                                        // Page Up
    0x00,                                                        // keypad minus
    0x08,                                                        // Left
    0x00,                                                        // keypad 5
    0x09,                                                        // Right
    0x00,                                                        // keypad plus
    0x16,                                                        // End
    0x0A,                                                        // Down
    0x0C,                                                        // Page Down
    0x1C,                                                        // Insert
    0x1D,                                                        // Delete
};

}  // namespace

uint8_t function_key_code(uint8_t scan_code) {
  if (scan_code < kFirstScanCode || scan_code > kLastScanCode) return 0;
  return kFunctionKeys[scan_code - kFirstScanCode];
}

}  // namespace host
