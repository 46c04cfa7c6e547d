#include "client/catalogue/critical_error.h"

#include "client/catalogue/catalogue_data.h"
#include "client/catalogue/dos_process.h"
#include "sys/program.h"

namespace client {

namespace {

constexpr uint8_t kCriticalErrorVector = 0x24;
constexpr uint8_t kIgnore = 0;

// DOS passes the error's code in the low byte of DI. "Ignore" lets the call
// go on as DOS sees fit; the call's own result tells the catalogue whether
// it failed.
SYS_INTERRUPT_HANDLER(critical_error_handler) {
  CatalogueData& d = catalogue_data();
  d.critical_error = 0xFF;
  d.critical_code = uint8_t(frame.di & 0x0F);
  frame.al() = kIgnore;
}

}  // namespace

void install_critical_error_handler() {
  set_interrupt_vector(kCriticalErrorVector, sys::entry_address(&critical_error_handler));
}

void clear_critical_error() {
  CatalogueData& d = catalogue_data();
  d.critical_error = 0x00;
  d.critical_code = 0;
}

bool critical_error_seen(uint8_t* code) {
  const CatalogueData& d = catalogue_data();
  *code = d.critical_code;
  return d.critical_error != 0x00;
}

}  // namespace client
