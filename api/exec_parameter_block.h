// The parameter block of EXEC (function 4Bh, AL = 0, at ES:BX): what DOS
// gives the child besides its program file.
#pragma once

#include <cstdint>

#include "sys/regs.h"

namespace api {

// The environment segment of a child that gets a copy of its parent's.
constexpr uint16_t kParentEnvironment = 0;

struct ExecParameterBlock {
  uint16_t environment = kParentEnvironment;
  sys::FarPtr command_tail;  // copied to the child's PSP at 80h
  sys::FarPtr fcb1;          // copied to 5Ch
  sys::FarPtr fcb2;          // copied to 6Ch
};
static_assert(sizeof(ExecParameterBlock) == 14, "the layout DOS reads");

}  // namespace api
