// The PC speaker: channel 2 of the 8253 timer, whose square wave reaches the
// speaker through two gates of the system control port 61h.
#pragma once

#include <cstdint>

namespace api {

enum SpeakerPort : uint16_t {
  kTimerChannel2 = 0x42,
  kTimerControl = 0x43,
  kSystemControl = 0x61,
};

// Channel 2, low byte then high byte of the divisor, mode 3 (square wave),
// binary.
constexpr uint8_t kChannel2SquareWave = 0xB6;

// Bits of port 61h: bit 0 gates the timer's channel 2, bit 1 lets its output
// reach the speaker. The other bits are the system's own.
constexpr uint8_t kSpeakerGates = 0x03;

// The timer's input clock in hertz: a tone of f Hz takes the divisor
// kTimerHz / f.
constexpr uint32_t kTimerHz = 1193181;

}  // namespace api
