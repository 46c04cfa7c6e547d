// The error codes DOS returns in AX with the carry flag set.
#pragma once

#include <cstdint>

namespace pc::dos {

enum Error : uint16_t {
  kSuccess = 0,
  kInvalidFunction = 1,
  kFileNotFound = 2,
  kPathNotFound = 3,
  kTooManyOpenFiles = 4,
  kAccessDenied = 5,
  kInvalidHandle = 6,
  kArenaDestroyed = 7,
  kNotEnoughMemory = 8,
  kBadMemoryBlock = 9,
  kBadEnvironment = 10,
  kBadFormat = 11,
  kBadAccessCode = 12,
  kInvalidDrive = 15,
  kNoMoreFiles = 18,
  kWriteFault = 29,
  // A critical error whose INT 24h handler answered "fail".
  kFailOnInt24 = 83,
};

}  // namespace pc::dos
