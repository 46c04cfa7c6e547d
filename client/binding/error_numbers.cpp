#include "client/binding/error_numbers.h"

namespace client {

uint16_t error_number_of_dos_error(uint16_t dos_error) {
  switch (dos_error) {
    case 2:   // file not found
    case 15:  // invalid drive
    case 18:  // no more files
      return kFileNotFound;
    case 3:
      return kPathNotFound;
    case 4:
      return kTooManyFiles;
    case 5:   // access denied
    case 16:  // the current directory
      return kPathFileAccessError;
    case 8:
      return kOutOfMemory;
    case 17:  // not the same device
      return kRenameAcrossDisks;
    default:
      return kInternalError;
  }
}

uint16_t error_number_of_critical_error(uint8_t code) {
  switch (code & 0x0F) {
    case 0:  // write-protected disk
      return kPermissionDenied;
    case 1:   // no such unit
    case 12:  // general failure
      return kDeviceIoError;
    case 2:
      return kDiskNotReady;
    case 4:   // data error (CRC)
    case 6:   // seek error
    case 7:   // medium type not recognised
    case 8:   // sector not found
    case 10:  // write fault
    case 11:  // read fault
      return kDiskMediaError;
    case 9:
      return kPrinterOutOfPaper;
    default:  // 3 unknown command, 5 bad request length, 13..15
      return kInternalError;
  }
}

}  // namespace client
