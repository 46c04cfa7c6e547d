// The settings of the machine's printers, read from the environment:
//   KEL_EM_LPT1_FAULT .. KEL_EM_LPT3_FAULT  how the printer on that port fails
//     on purpose: offline (not selected from the start), paper-out@N (after N
//     bytes: not busy, selected, out of paper), busy@N (after N bytes busy
//     for ever), error@N (after N bytes: not busy, selected, I/O error)
//   KEL_EM_LPT1_PINS .. KEL_EM_LPT3_PINS  the head of the printer on that
//     port: 9 (the default) or 24 (dot_matrix_printer.h)
// (The files the printers print into are the runner's: runner.h.)
#pragma once

#include <optional>
#include <string>

#include "front/runner/machine_settings.h"
#include "pc/devices/printer_fault.h"
#include "pc/machine.h"

namespace front {

// The fault a KEL_EM_LPTn_FAULT value names, or nullopt when it names none.
std::optional<pc::PrinterFault> parse_printer_fault(const std::string& text);

// Fills the printers' settings of `config`; false with a message naming the
// variable and its bad value.
bool read_printer_settings(const Getenv& getenv, pc::MachineConfig& config, std::string* error);

}  // namespace front
