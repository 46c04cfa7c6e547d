// The DOS calls of the binding: the text channel's create, write and close,
// console messages, and the end of the program.
#pragma once

#include <cstdint>

#include "sys/regs.h"

namespace client {

// DOS function numbers as AX holds them when the call is made; the error
// messages of the client name the failing call by this value.
enum DosCall : uint16_t {
  kCreateFileCall = 0x3C00,
  kExecCall = 0x4B00,
};

struct DosResult {
  uint16_t error;  // 0, or the DOS error code
  uint16_t value;  // AX on success
};

// Function 3Ch with attribute 0.
DosResult dos_create(sys::FarPtr name);
// Function 3Eh.
void dos_close(uint16_t handle);
// Function 40h: one write of `count` bytes at `bytes`.
void dos_write(uint16_t handle, sys::FarPtr bytes, uint16_t count);

// Function 09h: the text, code page 437, on the DOS console. Texts of the
// client never hold the '$' that ends a DOS string.
void console_text(const char* text);

// Function 4Ch; DOS does not come back.
[[noreturn]] void end_program(uint8_t return_code);

}  // namespace client
