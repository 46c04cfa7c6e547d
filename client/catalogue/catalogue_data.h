// The catalogue's far data: the binding's state, and what DOS reads through
// far pointers when the catalogue hands over to an activity module.
#pragma once

#include <cstdint>

#include "client/binding/binding_state.h"
#include "sys/program.h"
#include "sys/regs.h"

namespace client {

// The parameter block of EXEC (function 4Bh, AL = 0).
struct ExecParameterBlock {
  uint16_t environment;  // 0: the caller's own
  sys::FarPtr command_tail;
  sys::FarPtr fcb1;
  sys::FarPtr fcb2;
};
static_assert(sizeof(ExecParameterBlock) == 14, "the layout DOS reads");

constexpr uint16_t kCommandTailBytes = 128;
constexpr uint16_t kFcbBytes = 16;
// A DOS file name of the current directory, its zero included.
constexpr uint16_t kModuleNameBytes = 16;

struct CatalogueData {
  BindingState binding;
  ExecParameterBlock exec_block;
  uint8_t command_tail[kCommandTailBytes];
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
