// The hand-over to an activity module: the module's program file runs in the
// catalogue's place, with the variant as the one value it receives.
#pragma once

#include <cstdint>

namespace client {

struct HandOver {
  bool started;         // the module ran and has ended
  uint8_t return_code;  // the module's, when it ran
  uint16_t error;       // the error number, when it could not start
};

// EXEC of `module_file` (a name of the current directory) with the command
// tail " <variant>", in decimal. Called with the host in text mode and the
// text channel closed.
HandOver hand_over(const char* module_file, int16_t variant);

// The error number for EXEC's DOS error: a module that does not fit in
// memory is kModuleTooBig, a file DOS does not take as a program
// kNotAModule, an environment it refuses kSharedValuesMismatch, the rest as
// for any file call.
uint16_t error_number_of_failed_exec(uint16_t dos_error);

}  // namespace client
