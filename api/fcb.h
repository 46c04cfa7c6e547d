// File control blocks, as EXEC copies them into a child's PSP, and the DOS
// call that fills one from a file name (function 29h).
#pragma once

#include <cstdint>

#include "sys/regs.h"

namespace api {

// An FCB in full, as an open file uses it.
constexpr uint16_t kFcbBytes = 37;

enum FcbField : uint16_t {
  kFcbDrive = 0,  // 0 the current drive, 1 A:, 2 B:, ...
  kFcbName = 1,   // 8 characters of the name, then 3 of the extension, padded with blanks
};
constexpr uint16_t kFcbNameBytes = 11;
constexpr uint8_t kCurrentDrive = 0;

// AL of function 29h: separators in front of the name are skipped.
constexpr uint8_t kParseSkipSeparators = 0x01;

// Function 29h: the file name at `from` parsed into the FCB at `fcb`.
// Returns SI, the offset in from's segment where the parsing stopped.
uint16_t dos_parse_file_name(sys::FarPtr from, sys::FarPtr fcb, uint8_t options);

}  // namespace api
