#include "host/input/function_keys.h"

#include "api/mo5_keys.h"

namespace host {

namespace {

constexpr uint8_t kFirstScanCode = 0x3B;  // F1
constexpr uint8_t kLastScanCode = 0x53;   // Delete

// From F1 to Delete, the scan codes of the 83-key keyboard. End sends the
// MO5's accent key on its own; the two page keys share the MO5's RAZ.
constexpr uint8_t kFunctionKeys[kLastScanCode - kFirstScanCode + 1] = {
    api::kMo5KeyF1,
    api::kMo5KeyF2,
    api::kMo5KeyF3,
    api::kMo5KeyF4,
    api::kMo5KeyF5,
    api::kMo5KeyF6,
    api::kMo5KeyF7,
    api::kMo5KeyF8,
    api::kMo5KeyF9,
    api::kMo5KeyF10,
    0x00,                // Num Lock
    0x00,                // Scroll Lock
    api::kMo5KeyHome,    // Home
    api::kMo5KeyUp,      // Up
    api::kMo5KeyRaz,     // Page Up
    0x00,                // keypad minus
    api::kMo5KeyLeft,    // Left
    0x00,                // keypad 5
    api::kMo5KeyRight,   // Right
    0x00,                // keypad plus
    api::kMo5KeyAccent,  // End
    api::kMo5KeyDown,    // Down
    api::kMo5KeyRaz,     // Page Down
    api::kMo5KeyInsert,  // Insert
    api::kMo5KeyDelete,  // Delete
};

}  // namespace

uint8_t function_key_code(uint8_t scan_code) {
  if (scan_code < kFirstScanCode || scan_code > kLastScanCode) return 0;
  return kFunctionKeys[scan_code - kFirstScanCode];
}

}  // namespace host
