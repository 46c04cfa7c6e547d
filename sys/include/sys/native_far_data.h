// The running program's far data in the native targets, inline: the host
// reaches its own record several times for every character it draws, and a
// backend in this process keeps the answer at hand. Anything else (a child
// process, no program running) asks the backend.
//
// Included by sys/program.h in the native builds only.
#pragma once

#include <cstdint>

namespace sys {

namespace native {

// Where the current backend keeps the far data base of the code that runs
// now (null there when it has none); null when the backend keeps none.
extern uint8_t* const* current_far_data;

void* backend_far_data_base();

}  // namespace native

inline void* far_data_base() {
  if (uint8_t* const* slot = native::current_far_data) {
    if (uint8_t* base = *slot) return base;
  }
  return native::backend_far_data_base();
}

}  // namespace sys
