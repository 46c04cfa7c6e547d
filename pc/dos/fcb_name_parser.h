// Function 29h: a file name from a command line parsed into the drive, name
// and extension fields of a file control block, the way DOS's own parser
// reads it (excess characters skipped, '*' filling its field with '?').
#pragma once

#include <cstdint>

#include "pc/core/memory.h"
#include "sys/regs.h"

namespace pc::dos {

// The control bits of AL.
enum FcbParseFlags : uint8_t {
  kParseSkipSeparators = 0x01,      // skip one leading separator (after blanks)
  kParseKeepDriveIfNone = 0x02,     // no drive in the text: leave the drive byte
  kParseKeepNameIfNone = 0x04,      // no name: leave the name field
  kParseKeepExtensionIfNone = 0x08  // no extension: leave the extension field
};

struct FcbParseResult {
  uint8_t al = 0;   // 0, 1 when a wildcard was seen, FFh for a bad drive letter
  uint16_t si = 0;  // the offset of the first character after the name
};

// `valid_drives` has bit 0 for A:, bit 1 for B: ...
FcbParseResult parse_fcb_name(Memory& memory, sys::FarPtr text, sys::FarPtr fcb, uint8_t flags,
                              uint32_t valid_drives);

}  // namespace pc::dos
