// The DOS functions the programs call (INT 21h), by their number in AH, and
// the values of AL that go with them.
#pragma once

#include <cstdint>

namespace api {

enum DosFunction : uint8_t {
  kDosDirectConsoleInput = 0x07,  // no echo, no Ctrl+C check
  kDosWriteString = 0x09,
  kDosSetVector = 0x25,
  kDosParseFileName = 0x29,
  kDosGetVector = 0x35,
  kDosCreate = 0x3C,
  kDosOpen = 0x3D,
  kDosClose = 0x3E,
  kDosRead = 0x3F,
  kDosWrite = 0x40,
  kDosResizeBlock = 0x4A,
  kDosExec = 0x4B,
  kDosTerminate = 0x4C,
  kDosReturnCode = 0x4D,
  kDosCurrentPsp = 0x62,
};

// AL of function 4Bh: load the program, run it, and return when it ends.
constexpr uint8_t kExecLoadAndExecute = 0x00;

// A call as AX holds it when it is made: the function in AH, AL below it.
constexpr uint16_t dos_ax(DosFunction function, uint8_t al = 0) {
  return uint16_t(function << 8 | al);
}

}  // namespace api
