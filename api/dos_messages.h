// The DOS calls of the programs' messages on the PC's text screen: a text
// out, a key awaited.
//
// DOS reads what it writes through a far pointer, so a text goes to it by
// way of a buffer in the program's far data: `buffer`, `size` bytes, at
// least 2. The writers to a handle are inline, so that a program that does
// not call them carries none of their code.
#pragma once

#include <cstdint>

#include "api/dos_files.h"
#include "sys/program.h"

namespace api {

// What ends the string of function 09h; the string cannot hold it.
constexpr char kDosStringEnd = '$';

// Function 09h: the text on standard output, in one call. What does not fit
// in the buffer with the '$' after it is cut off.
void dos_write_string(const char* text, uint8_t* buffer, uint16_t size);

// How a text's "\n" goes to DOS.
enum class LineEnds : uint8_t {
  kAsWritten,
  kCrLf,  // as CR LF, what a C run-time's text-mode output makes of it
};

// As much of `text` as `room` bytes of `buffer` take; `text` moves past
// what was copied.
inline uint16_t copy_for_dos(const char*& text, uint8_t* buffer, uint16_t room, LineEnds ends) {
  uint16_t n = 0;
  for (; *text != '\0'; ++text) {
    const bool cr_lf = ends == LineEnds::kCrLf && *text == '\n';
    if (n + (cr_lf ? 2u : 1u) > room) break;
    if (cr_lf) buffer[n++] = '\r';
    buffer[n++] = uint8_t(*text);
  }
  return n;
}

// Function 40h: the text to `handle`, in as many writes as the buffer
// takes; nothing for an empty text.
inline void dos_write_text(uint16_t handle, const char* text, uint8_t* buffer, uint16_t size,
                           LineEnds ends) {
  while (*text != '\0') {
    const uint16_t n = copy_for_dos(text, buffer, size, ends);
    dos_write(handle, sys::far_address_of(buffer), n);
  }
}

// Function 07h: waits for a character from standard input and returns it,
// without echo and without looking for Ctrl+C.
uint8_t dos_direct_console_input();

}  // namespace api
