#include "client/catalogue/hand_over.h"

#include "api/dos_errors.h"
#include "api/dos_process.h"
#include "api/fcb.h"
#include "api/psp.h"
#include "client/binding/error_numbers.h"
#include "client/binding/number_text.h"
#include "client/catalogue/catalogue_data.h"
#include "client/catalogue/critical_error.h"
#include "sys/program.h"

namespace client {

namespace {

void put_module_name(CatalogueData& d, const char* module_file) {
  uint16_t n = 0;
  for (; module_file[n] != '\0' && n + 1 < kModuleNameBytes; ++n) d.module_name[n] = module_file[n];
  d.module_name[n] = '\0';
}

// The command tail as DOS keeps it: its length, the text, a carriage return
// not counted in the length. The text starts with a space, as a command
// line's arguments do.
void put_command_tail(CatalogueData& d, int16_t variant) {
  char digits[kNumberTextBytes];
  const uint8_t n = format_decimal(variant, digits);
  d.command_tail[0] = uint8_t(n + 1);
  d.command_tail[1] = ' ';
  for (uint8_t i = 0; i < n; ++i) d.command_tail[2 + i] = uint8_t(digits[i]);
  d.command_tail[2 + n] = api::kCommandTailEnd;
}

// No file names for the module: both FCBs name nothing on the current drive.
void put_blank_fcb(uint8_t* fcb) {
  constexpr uint16_t kNameEnd = api::kFcbName + api::kFcbNameBytes;
  fcb[api::kFcbDrive] = api::kCurrentDrive;
  for (uint16_t i = api::kFcbName; i < kNameEnd; ++i) fcb[i] = ' ';
  for (uint16_t i = kNameEnd; i < kFcbBytes; ++i) fcb[i] = 0;
}

}  // namespace

uint16_t error_number_of_failed_exec(uint16_t dos_error) {
  switch (dos_error) {
    case api::kErrorNotEnoughMemory:
      return kModuleTooBig;
    case api::kErrorBadEnvironment:
      return kSharedValuesMismatch;
    case api::kErrorBadFormat:
      return kNotAModule;
    default:
      return error_number_of_dos_error(dos_error);
  }
}

HandOver hand_over(const char* module_file, int16_t variant) {
  CatalogueData& d = catalogue_data();
  put_module_name(d, module_file);
  put_command_tail(d, variant);
  put_blank_fcb(d.fcb1);
  put_blank_fcb(d.fcb2);
  d.exec_block.environment = api::kParentEnvironment;
  d.exec_block.command_tail = sys::far_address_of(d.command_tail);
  d.exec_block.fcb1 = sys::far_address_of(d.fcb1);
  d.exec_block.fcb2 = sys::far_address_of(d.fcb2);

  clear_critical_error();
  const api::DosResult r =
      api::dos_exec(sys::far_address_of(d.module_name), sys::far_address_of(&d.exec_block));
  if (r.ok()) return {true, api::dos_return_code(), 0};
  // A disk error that DOS asked the handler about says more than the
  // error code DOS returned after it.
  uint8_t critical = 0;
  if (critical_error_seen(&critical)) return {false, 0, error_number_of_critical_error(critical)};
  return {false, 0, error_number_of_failed_exec(r.error())};
}

}  // namespace client
