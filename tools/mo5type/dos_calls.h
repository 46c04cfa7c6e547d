// The DOS calls of mo5type: reading its input file, its text channel, and
// messages on the console.
#pragma once

#include <cstdint>

namespace mo5type {

struct DosResult {
  bool ok;
  uint16_t value;  // the handle or byte count on success, the DOS error code otherwise
};

// Function 3Dh, read access; the name is in the far data.
DosResult open_for_reading(const char* name);
// Function 3Ch, attribute 0.
DosResult create_file(const char* name);
// Function 3Fh: at most `count` bytes into the far data at `to`.
DosResult read_file(uint16_t handle, uint8_t* to, uint16_t count);
// Function 40h: `count` bytes of the far data at `from`, in one call.
DosResult write_file(uint16_t handle, const uint8_t* from, uint16_t count);
// Function 3Eh.
void close_file(uint16_t handle);
// The text on standard error, through function 40h.
void message(const char* text);

}  // namespace mo5type
