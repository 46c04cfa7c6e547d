#include "host/printer/hard_copy.h"

#include "host/shell/host_state.h"

namespace host {

namespace {

constexpr uint8_t kPrinterNotReady = 0xFF;

}  // namespace

// The printing itself comes with the printer subsystem; until then this
// build has no printer to talk to, and answers as the hard copy does for a
// printer that is not ready: nothing sent. The size option is kept where the
// hard copy keeps it for the length of a print.
uint8_t hard_copy(uint8_t double_size) {
  state().printer.double_size = double_size;
  return kPrinterNotReady;
}

}  // namespace host
