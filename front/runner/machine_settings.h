// The machine's settings, read from the environment:
//   KEL_EM_ADAPTER  vga (default), ega, cga, hercules
//   KEL_EM_CLOCK    virtual (default when headless) or real
//   KEL_EM_MOUSE    on (default) or off
//   and the printers' own (printer_settings.h)
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "pc/machine.h"

namespace front {

using Getenv = std::function<const char*(const char* name)>;

// The settings, or nullopt with a message naming the variable and its bad value.
std::optional<pc::MachineConfig> read_machine_settings(const Getenv& getenv, std::string* error);

}  // namespace front
