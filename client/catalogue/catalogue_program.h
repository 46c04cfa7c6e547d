// The catalogue as a program of the machine.
#pragma once

#include "sys/program.h"

namespace client {
extern const sys::ProgramInfo kKelCatalogue;
}  // namespace client
