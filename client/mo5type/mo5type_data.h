// mo5type's far data: what DOS reads and writes through far pointers.
#pragma once

#include <cstdint>

#include "api/dos_files.h"

namespace mo5type {

// More than any MO5 text screen needs: 25 rows of 40 cells, each at most an
// accent sequence, with escapes and position sequences around them.
constexpr uint16_t kTextCapacity = 49152;
constexpr uint16_t kFileNameBytes = 128;
constexpr uint16_t kMessageBytes = 96;

struct Mo5TypeData {
  char file_name[kFileNameBytes] = {};
  char channel_name[api::kNullDeviceNameBytes] = {};  // "nul"
  uint8_t message[kMessageBytes] = {};
  uint8_t spare = 0;  // takes the byte that shows a file is too long
  uint8_t text[kTextCapacity] = {};
};

Mo5TypeData& data();

}  // namespace mo5type
