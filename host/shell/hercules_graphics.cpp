#include "host/shell/hercules_graphics.h"

#include <cstdint>

#include "sys/machine.h"

namespace host {

namespace {

enum Port : uint16_t {
  kCrtcIndex = 0x3B4,
  kCrtcData = 0x3B5,
  kModeControl = 0x3B8,
  kConfiguration = 0x3BF,
};

constexpr uint8_t kAllowGraphicsPageZero = 0x01;
constexpr uint8_t kGraphicsDisplayOff = 0x02;
constexpr uint8_t kGraphicsDisplayOnPageZero = 0x0A;
constexpr uint16_t kMemorySegment = 0xB000;
constexpr uint16_t kPageWords = 16384;

// 6845 registers 0..11 for 720 x 348: 45 character columns of 16 pixels, 87
// rows of 4 scan lines. A table of its own: nothing may change it.
constexpr uint8_t kCrtcTable[12] = {0x35, 0x2D, 0x2E, 0x07, 0x5B, 0x02,
                                    0x57, 0x57, 0x02, 0x03, 0x00, 0x00};

}  // namespace

void set_hercules_graphics() {
  sys::out8(kConfiguration, kAllowGraphicsPageZero);
  // The display stays off while the CRTC is reprogrammed.
  sys::out8(kModeControl, kGraphicsDisplayOff);
  for (uint8_t i = 0; i < sizeof kCrtcTable; ++i) {
    sys::out8(kCrtcIndex, i);
    sys::out8(kCrtcData, kCrtcTable[i]);
  }
  sys::fill16(sys::far_ptr(kMemorySegment, 0), 0x0000, kPageWords);
  sys::out8(kModeControl, kGraphicsDisplayOnPageZero);
}

}  // namespace host
