// DOS file handles (functions 3Ch to 40h). Names and buffers are far
// pointers, as DOS takes them in DS:DX; a name ends with a zero byte.
#pragma once

#include <cstdint>

#include "api/dos_result.h"
#include "sys/program.h"
#include "sys/regs.h"

namespace api {

// The handles DOS opens for every program.
enum StandardHandle : uint16_t {
  kStandardInput = 0,
  kStandardOutput = 1,
  kStandardError = 2,
};

// CX of function 3Ch: no attribute bit set.
constexpr uint16_t kNormalFile = 0x0000;
// AL of function 3Dh.
constexpr uint8_t kOpenForReading = 0x00;

// Function 3Ch; the value is the new file's handle.
DosResult dos_create(sys::FarPtr name, uint16_t attributes = kNormalFile);
// Function 3Dh; the value is the handle.
DosResult dos_open(sys::FarPtr name, uint8_t access);
// Function 3Eh.
DosResult dos_close(uint16_t handle);
// Function 3Fh: at most `count` bytes; the value is how many came, 0 at the
// end of the file.
DosResult dos_read(uint16_t handle, sys::FarPtr to, uint16_t count);
// Function 40h; the value is how many bytes were written.
DosResult dos_write(uint16_t handle, sys::FarPtr from, uint16_t count);

// The name of the DOS null device, whose writes vanish, with its zero byte.
constexpr uint16_t kNullDeviceNameBytes = 4;
// Function 3Ch on the null device; `name`, in the program's far data, takes
// its name first. Inline, so that a program that does not call it carries
// none of it.
inline DosResult dos_create_null_device(char (&name)[kNullDeviceNameBytes]) {
  name[0] = 'n';
  name[1] = 'u';
  name[2] = 'l';
  name[3] = '\0';
  return dos_create(sys::far_address_of(name));
}

}  // namespace api
