// kelcall's far data, its limits, and the buffer that its lines reach.
#pragma once

#include <cstdint>

#include "api/dos_files.h"

namespace kelcall {

// The buffer of `set`, `dump` and `@K`.
constexpr uint16_t kBufferBytes = 0x8000;
// Characters of a line, its line end not counted.
constexpr uint16_t kLineCapacity = 255;
// Tokens of a line, the command counted.
constexpr uint8_t kMaxTokens = 64;
// Bytes that one `dump` or `peek` shows.
constexpr uint16_t kMaxShownBytes = 256;
constexpr uint16_t kNameBytes = 128;
constexpr uint16_t kReadChunk = 512;
// An output line; the longest, a peek of 256 bytes, takes 785 characters
// with its line end.
constexpr uint16_t kOutputCapacity = 1024;

struct KelcallData {
  char input_name[kNameBytes] = {};
  char output_name[kNameBytes] = {};
  char channel_name[api::kNullDeviceNameBytes] = {};  // "nul"
  uint8_t chunk[kReadChunk] = {};
  // The line being run; one character more than a line holds, for a CR.
  char line[kLineCapacity + 2] = {};
  uint8_t put_bytes[kMaxTokens] = {};
  char output[kOutputCapacity] = {};
  // Last, so that its offsets stay below 64 KiB.
  uint8_t buffer[kBufferBytes] = {};
};

// On real-mode DOS the far data, the constants and the stack share one
// segment: the stack needs 12 KiB, and 4 KiB are kept for the constants.
constexpr uint32_t kStackBytes = 12 * 1024;
constexpr uint32_t kConstantBytes = 4 * 1024;
static_assert(sizeof(KelcallData) + kStackBytes + kConstantBytes <= 0x10000);

KelcallData& data();

}  // namespace kelcall
