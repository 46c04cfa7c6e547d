/*
 * Two mappings turn a DOS file error or an INT 24h critical error into the number the client
 * reports. They keep no state and do not use each other. A code without a case of its own becomes
 * kInternalError, so the result is nonzero and a caller can keep 0 for success.
 */
#include "client/binding/error_numbers.h"

#include "api/critical_errors.h"
#include "api/dos_errors.h"

namespace client {

// Call it only after a failure, since no result here means success. Several DOS codes share one
// number, so the DOS code cannot be recovered from it.
uint16_t error_number_of_dos_error(uint16_t dos_error) {
  switch (dos_error) {
    case api::kErrorFileNotFound:
    case api::kErrorInvalidDrive:
    case api::kErrorNoMoreFiles:
      return kFileNotFound;
    case api::kErrorPathNotFound:
      return kPathNotFound;
    case api::kErrorTooManyOpenFiles:
      return kTooManyFiles;
    case api::kErrorAccessDenied:
    case api::kErrorRemoveCurrentDirectory:
      return kPathFileAccessError;
    case api::kErrorNotEnoughMemory:
      return kOutOfMemory;
    case api::kErrorNotSameDevice:
      return kRenameAcrossDisks;
    default:
      return kInternalError;
  }
}

uint16_t error_number_of_critical_error(uint8_t code) {
  // The high four bits are dropped: 0x1A and 0x0A give the same result.
  switch (code & 0x0F) {
    case api::kCriticalWriteProtected:
      return kPermissionDenied;
    case api::kCriticalUnknownUnit:
    case api::kCriticalGeneralFailure:
      return kDeviceIoError;
    case api::kCriticalDriveNotReady:
      return kDiskNotReady;
    case api::kCriticalDataError:
    case api::kCriticalSeekError:
    case api::kCriticalUnknownMedium:
    case api::kCriticalSectorNotFound:
    case api::kCriticalWriteFault:
    case api::kCriticalReadFault:
      return kDiskMediaError;
    case api::kCriticalPrinterOutOfPaper:
      return kPrinterOutOfPaper;
    default:  // unknown command, bad request length, 13..15
      return kInternalError;
  }
}

}  // namespace client
