#include "host/screen/adapters/hercules/graphics_mode.h"

#include <cstdint>

#include "api/hercules_ports.h"
#include "host/screen/adapters/hercules/backend.h"
#include "host/screen/adapters/video_memory.h"
#include "sys/machine.h"

namespace host {

namespace {

constexpr uint8_t kGraphicsDisplayOff = api::kHerculesGraphics;
constexpr uint8_t kGraphicsDisplayOnPageZero = api::kHerculesGraphics | api::kHerculesDisplayOn;
constexpr uint16_t kPageWords = 16384;

// 6845 registers 0..11 for 720 x 348: 45 character columns of 16 pixels, 87
// rows of 4 scan lines. A table of its own: nothing may change it.
constexpr uint8_t kCrtcTable[12] = {0x35, 0x2D, 0x2E, 0x07, 0x5B, 0x02,
                                    0x57, 0x57, 0x02, 0x03, 0x00, 0x00};

}  // namespace

void set_hercules_graphics() {
  sys::out8(api::kHerculesConfiguration, api::kHerculesAllowGraphics);
  // The display stays off while the CRTC is reprogrammed.
  sys::out8(api::kHerculesModeControl, kGraphicsDisplayOff);
  for (uint8_t i = 0; i < sizeof kCrtcTable; ++i) {
    sys::out8(api::kHerculesCrtcIndex, i);
    sys::out8(api::kHerculesCrtcData, kCrtcTable[i]);
  }
  sys::fill16(sys::far_ptr(kHerculesSegment, 0), 0x0000, kPageWords);
  sys::out8(api::kHerculesModeControl, kGraphicsDisplayOnPageZero);
}

void hercules_set_graphics_mode(uint16_t) {
  set_hercules_graphics();
}

}  // namespace host
