// The error codes DOS returns in AX with the carry flag set.
#pragma once

#include <cstdint>

namespace pc::dos {

enum Error : uint16_t {
  kSuccess = 0,
  kErrorInvalidFunction = 1,
  kErrorFileNotFound = 2,
  kErrorPathNotFound = 3,
  kErrorTooManyOpenFiles = 4,
  kErrorAccessDenied = 5,
  kErrorInvalidHandle = 6,
  kErrorMemoryBlocksDestroyed = 7,
  kErrorNotEnoughMemory = 8,
  kErrorInvalidBlockAddress = 9,
  kErrorBadEnvironment = 10,
  kErrorBadFormat = 11,
  kErrorInvalidAccessCode = 12,
  kErrorInvalidDrive = 15,
  kErrorNoMoreFiles = 18,
  kErrorWriteFault = 29,
  // A critical error whose INT 24h handler answered "fail".
  kErrorFailOnInt24 = 83,
};

}  // namespace pc::dos
