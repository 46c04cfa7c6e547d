// DOS error codes: what AX holds when a call returns with the carry flag set.
#pragma once

#include <cstdint>

namespace api {

enum DosError : uint16_t {
  kErrorInvalidFunction = 0x01,
  kErrorFileNotFound = 0x02,
  kErrorPathNotFound = 0x03,
  kErrorTooManyOpenFiles = 0x04,
  kErrorAccessDenied = 0x05,
  kErrorInvalidHandle = 0x06,
  kErrorMemoryBlocksDestroyed = 0x07,
  kErrorNotEnoughMemory = 0x08,
  kErrorInvalidBlockAddress = 0x09,
  kErrorBadEnvironment = 0x0A,
  kErrorBadFormat = 0x0B,
  kErrorInvalidData = 0x0D,
  kErrorInvalidDrive = 0x0F,
  kErrorRemoveCurrentDirectory = 0x10,
  kErrorNotSameDevice = 0x11,
  kErrorNoMoreFiles = 0x12,
};

}  // namespace api
