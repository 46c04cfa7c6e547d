// The program segment prefix: the 256 bytes that DOS puts in front of a
// program, at offset 0 of the segment that sys::psp_segment() names.
#pragma once

#include <cstdint>

namespace api {

enum PspField : uint16_t {
  kPspEnvironment = 0x2C,  // word: the segment of the program's environment
  kPspFcb1 = 0x5C,
  kPspFcb2 = 0x6C,
  kPspCommandTail = 0x80,  // a length byte, the text, then a carriage return
};

// What fits of an FCB at 5Ch before the second one starts.
constexpr uint16_t kPspFcbBytes = kPspFcb2 - kPspFcb1;

// The command tail holds 128 bytes: the length, at most 126 characters and
// the carriage return, which the length does not count.
constexpr uint16_t kCommandTailBytes = 128;
constexpr uint8_t kCommandTailMaxLength = 126;
constexpr uint8_t kCommandTailEnd = 0x0D;

// The environment: strings NAME=value, each ended by a zero byte, the last
// one followed by an empty string; DOS keeps it within 32 KiB.
constexpr uint16_t kEnvironmentMaxBytes = 0x8000;

}  // namespace api
