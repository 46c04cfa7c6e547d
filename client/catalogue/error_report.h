// How the catalogue reports a failure, and ends.
#pragma once

#include <cstdint>

#include "api/dos_functions.h"

namespace client {

// The code addresses of the reports: the DOS call that failed, as AX.
constexpr uint16_t kCreateFileCall = api::dos_ax(api::kDosCreate);
constexpr uint16_t kExecCall = api::dos_ax(api::kDosExec, api::kExecLoadAndExecute);

// The line label of the menu loop, where a failed hand-over is reported.
constexpr int16_t kMenuLoopLine = 160;

enum CatalogueReturnCode : uint8_t {
  kCatalogueLeft = 0,
  kCatalogueFailed = 2,
};

// The error report on the emulated screen: graphics mode entered again, the
// error's number, line label and code address (the DOS call, as AX, that
// failed), a key awaited, graphics mode left. Number 0 stands for a break
// and shows the line label alone. Called with the host closed. Never
// returns.
[[noreturn]] void error_report(uint16_t number, int16_t line, uint16_t address);

// A failure that the error report cannot show (the text channel cannot be
// created): graphics mode left, then the number and the code address on the
// DOS console.
[[noreturn]] void console_failure(uint16_t number, uint16_t address);

// A module too big for the memory left, on the DOS console.
[[noreturn]] void report_module_too_big();

// The client itself too big for its memory block, on the DOS console.
[[noreturn]] void report_client_too_big();

}  // namespace client
