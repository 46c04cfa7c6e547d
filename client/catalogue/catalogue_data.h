// The catalogue's far data: the binding's state, and what DOS reads through
// far pointers when the catalogue hands over to an activity module.
#pragma once

#include <cstdint>

#include "api/exec_parameter_block.h"
#include "api/psp.h"
#include "client/binding/binding_state.h"
#include "sys/program.h"

namespace client {

// The module's FCBs are blank: what the PSP has room for of one is enough.
constexpr uint16_t kFcbBytes = api::kPspFcbBytes;
// A DOS file name of the current directory, its zero included.
constexpr uint16_t kModuleNameBytes = 16;

struct CatalogueData {
  BindingState binding;
  api::ExecParameterBlock exec_block;
  uint8_t command_tail[api::kCommandTailBytes];
  uint8_t fcb1[kFcbBytes];
  uint8_t fcb2[kFcbBytes];
  char module_name[kModuleNameBytes];
  // Set by the catalogue's INT 24h handler: 0xFF once DOS has reported a
  // critical error, with the error's code.
  uint8_t critical_error;
  uint8_t critical_code;
};
static_assert(starts_with_binding_state<CatalogueData>());

inline CatalogueData& catalogue_data() {
  return sys::far_data<CatalogueData>();
}

}  // namespace client
