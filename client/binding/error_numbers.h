// The error numbers the client reports, and how DOS errors become them.
#pragma once

#include <cstdint>

namespace client {

enum ErrorNumber : uint16_t {
  kBreak = 0,
  kOutOfMemory = 7,
  kPrinterOutOfPaper = 27,
  kInternalError = 51,
  kFileNotFound = 53,
  kFileAlreadyOpen = 55,
  kDeviceIoError = 57,
  kTooManyFiles = 67,
  kPermissionDenied = 70,
  kDiskNotReady = 71,
  kDiskMediaError = 72,
  kRenameAcrossDisks = 74,
  kPathFileAccessError = 75,
  kPathNotFound = 76,
  kSharedValuesMismatch = 203,
  kNeedsCoprocessor = 204,
  kOtherVersion = 205,
  kNotAModule = 206,
  kModuleTooBig = 258,
};

// The number for a DOS error code of a file call (function result in AX).
uint16_t error_number_of_dos_error(uint16_t dos_error);

// The number for a critical error that DOS reported through INT 24h, by its
// code (the low four bits of DI).
uint16_t error_number_of_critical_error(uint8_t code);

}  // namespace client
