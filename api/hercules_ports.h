// The Hercules card's ports: its 6845 CRTC, its mode control and its
// configuration switch.
#pragma once

#include <cstdint>

namespace api {

enum HerculesPort : uint16_t {
  kHerculesCrtcIndex = 0x3B4,
  kHerculesCrtcData = 0x3B5,
  kHerculesModeControl = 0x3B8,
  kHerculesConfiguration = 0x3BF,
};

// Mode control bits; page 0 is shown while bit 7 is clear.
enum HerculesMode : uint8_t {
  kHerculesGraphics = 0x02,
  kHerculesDisplayOn = 0x08,
};

// Configuration bits: graphics mode may be set at all only with this one.
constexpr uint8_t kHerculesAllowGraphics = 0x01;

}  // namespace api
