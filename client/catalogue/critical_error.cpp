#include "client/catalogue/critical_error.h"

#include "api/critical_errors.h"
#include "api/dos_vectors.h"
#include "api/interrupts.h"
#include "client/catalogue/catalogue_data.h"
#include "sys/program.h"

namespace client {

namespace {

// "Ignore" lets the call go on as DOS sees fit; the call's own result tells
// the catalogue whether it failed.
SYS_INTERRUPT_HANDLER(critical_error_handler) {
  CatalogueData& d = catalogue_data();
  d.critical_error = 0xFF;
  d.critical_code = uint8_t(frame.di & 0x0F);
  frame.al() = api::kCriticalIgnore;
}

}  // namespace

void install_critical_error_handler() {
  api::dos_set_vector(api::kCriticalErrorInterrupt, sys::entry_address(&critical_error_handler));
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
