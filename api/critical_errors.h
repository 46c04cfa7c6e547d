// DOS's critical-error handler (INT 24h): DOS calls it with the error's code
// in the low byte of DI and takes what to do next from AL.
#pragma once

#include <cstdint>

namespace api {

enum CriticalError : uint8_t {
  kCriticalWriteProtected = 0x00,
  kCriticalUnknownUnit = 0x01,
  kCriticalDriveNotReady = 0x02,
  kCriticalUnknownCommand = 0x03,
  kCriticalDataError = 0x04,  // a bad CRC
  kCriticalBadRequestLength = 0x05,
  kCriticalSeekError = 0x06,
  kCriticalUnknownMedium = 0x07,
  kCriticalSectorNotFound = 0x08,
  kCriticalPrinterOutOfPaper = 0x09,
  kCriticalWriteFault = 0x0A,
  kCriticalReadFault = 0x0B,
  kCriticalGeneralFailure = 0x0C,
};

// AL on return: DOS goes on as if the call had not failed.
constexpr uint8_t kCriticalIgnore = 0x00;

}  // namespace api
